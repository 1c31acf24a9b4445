/*
 * Lays a floor's side in two stages. PutGround picks the pool kind, places the object and hands it
 * to the floor, which keeps it until it retires. For MapObjGround it also starts SpawnMapObj,
 * which waits a frame, draws a planting style and passes it to Put, where the trees and an
 * optional signal are handed to the same floor. The stripe flag carries over between calls, so the
 * order in which grass sides are laid decides their look.
 */
#include "course/floors/GroundManager.h"

#include "course/environment/EnvironmentManager.h"
#include "course/environment/Tree.h"
#include "course/pool/ObjectPutter.h"
#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "framework/core/GameStructure.h"
#include "framework/core/ObjectSearcher.h"

namespace Orvik {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void GroundManager::Awake() {
    if (!CheckInstance()) return;
    SetParent(GameStructure::Type::Manager);
}

BaseSide* GroundManager::PutGround(BaseFloor* baseFloor, Vector3 startPos, SideType sideType,
                                   bool putTrafficSignal) {
    SpawnerType kind;
    switch (sideType) {
        case SideType::Ground:
        case SideType::MapObjGround:
            kind = SpawnerType::Ground;
            break;
        case SideType::River:
            kind = SpawnerType::Waterway;
            break;
        case SideType::Road:
            kind = SpawnerType::SideRoad;
            break;
        case SideType::Train:
            kind = SpawnerType::RailRoad;
            break;
        case SideType::Highway:
            kind = SpawnerType::HighwayRoad;
            break;
        default:
            // An unknown type leaves here before the pool is asked, so no object is taken for it.
            return nullptr;
    }
    // Without a floor the side lies level, and no floor keeps it, so the caller has to retire it.
    const float pitch = baseFloor ? baseFloor->transform()->eulerAngles().x : 0.0f;
    ObjectPutter* putter = ObjectPutter::Instance();
    Transform* node = putter ? putter->PutObject(kind) : nullptr;
    if (!node) return nullptr;
    node->SetPosition(startPos);
    switch (sideType) {
        case SideType::Ground:
        case SideType::MapObjGround:
            // The pitch must be set before UpdateColor, which lowers the strip along its own up
            // axis.
            node->SetLocalRotation(Quaternion::Euler(pitch, 0, 0));
            UpdateColor(node);
            // The rows start from `startPos` rather than from the lowered strip, because Put
            // applies its own vertical offset.
            if (sideType == SideType::MapObjGround && baseFloor)
                StartCoroutine(SpawnMapObj(baseFloor, startPos, putTrafficSignal));
            break;
        case SideType::Road:
        case SideType::Train:
            node->SetLocalRotation(Quaternion::Euler(pitch, 0, 0));
            break;
        default:
            break;
    }
    auto* side = node->gameObject()->GetComponent<BaseSide>();
    if (!side) {
        engine::Debug::LogError("error. " + node->gameObject()->name() + " is not a side");
        node->gameObject()->SetActive(false);
        return nullptr;
    }
    // Every side put for a floor, kept by it or not, goes back to its pool with the floor.
    if (baseFloor) baseFloor->KeepWithFloor(side);
    return side;
}

// The shift is relative to the current position, so call this once per placement, after position
// and rotation are set; a second call would sink the strip again. The stripe turns over even
// without an environment manager or renderer, so heights still alternate.
void GroundManager::UpdateColor(Transform* groundTrans) {
    if (!groundTrans) return;
    const float h = stripedPattern ? -1.95f : -1.9f;
    groundTrans->SetPosition(groundTrans->position() + groundTrans->up() * h);
    if (EnvironmentManager* env = EnvironmentManager::Instance())
        if (auto* r = groundTrans->gameObject()->GetComponentInChildren<engine::Renderer>())
            r->SetSharedMaterial(stripedPattern ? env->GroundColorMat() : env->GroundColorMat2());
    stripedPattern = !stripedPattern;
}

engine::Routine GroundManager::SpawnMapObj(BaseFloor* targetFloor, Vector3 centerPos, bool putTrafficSignal) {
    // Held as a Ref because the floor may be destroyed during the wait; a raw pointer could not be
    // tested afterwards.
    engine::Ref<BaseFloor> floor(targetFloor);
    co_await engine::NextFrame();
    // Retired before its scenery grew: nothing to plant beside.
    if (!floor || !floor->gameObject()->activeInHierarchy()) co_return;
    // The draw picks a style by cumulative thresholds: 0.3, for example, is past 0.1 but below
    // 0.35 and takes the second. The first style yields only plantable variants and so a dense
    // row; the others also draw numbers below 0 or above 5, which become gaps.
    const float v = engine::Random::value();
    int count;
    std::function<int()> randomAct;
    if (v < 0.1f) {
        count = 13;
        randomAct = [] { return engine::Random::Range(0, 3); };
    } else if (v < 0.35f) {
        count = 13;
        randomAct = [] { return engine::Random::Range(-3, 3); };
    } else if (v < 0.6f) {
        count = 10;
        randomAct = [] { return engine::Random::Range(3, 9); };
    } else {
        count = 10;
        randomAct = [] { return engine::Random::Range(-2, 8); };
    }
    Put(floor.get(), centerPos, count, putTrafficSignal, randomAct);
}

bool GroundManager::HasFloorBelow(Vector3 spot) const {
    const uint32_t floorMask = engine::LayerMask::GetMask({"Floor"});
    // Starting 2 above and reaching 8 down, the cast covers about 6 units below the spot.
    return ObjectSearcher::HasObjectInBox(spot + Vector3::up() * 2.0f, {0.1f, 0.1f, 0.1f}, Vector3::down(),
                                          8.0f, floorMask);
}

void GroundManager::Put(BaseFloor* targetFloor, Vector3 centerPos, int count, bool putTrafficSignal,
                        const std::function<int()>& randomAct) {
    if (!targetFloor || !randomAct) return;
    ObjectPutter* putter = ObjectPutter::Instance();
    if (!putter) return;
    const float w = targetFloor->RoadWidth();
    // With a road width of 4 the rows begin 2.3 from the centre.
    const float half = w * 0.5f + 0.3f;
    const Vector3 base = centerPos + transform()->up() * -0.21f;

    // One row on each side; `dir` is +1 to the right, -1 to the left.
    auto row = [&](float startX, float dir, float gap) {
        float x = startX;
        for (int i = 0; i < count; ++i) {
            const int n = randomAct();
            if (n < 0 || n > 5) {
                x += gap * dir;
                continue;
            }
            // Tested before a tree is taken, so a blocked spot costs the pool nothing. It uses up
            // one of the `count` tries and leaves `x` where it is.
            if (HasFloorBelow({x, base.y, base.z})) continue;
            Transform* node = putter->PutObject(SpawnerType::Tree);
            auto* tree = node ? node->gameObject()->GetComponent<Tree>() : nullptr;
            // With no tree to plant, only this row ends; the other still makes its own attempt.
            if (!tree) return;
            tree->ShowTree(n);
            tree->plantedBy = targetFloor;
            targetFloor->KeepWithFloor(tree);
            // Moving half a width before placing and half after sets trees edge to edge: from x =
            // 2.3, a tree 2 wide stands at 3.3 and the next begins at 4.3.
            const float halfWidth = tree->CurrentSize().x * 0.5f;
            x += halfWidth * dir;
            node->SetPosition({x, base.y, base.z});
            x += halfWidth * dir;
        }
    };

    float rightStart = base.x + half;
    if (putTrafficSignal) {
        if (Transform* signal = putter->PutObject(SpawnerType::TrafficSignal)) {
            signal->SetPosition(base + Vector3::right() * (w - 0.6f));
            targetFloor->KeepWithFloor(signal->gameObject()->GetComponent<MapObject>());
        }
        // The right row starts level with the signal, at 3.4 instead of 2.3 for a width of 4, even
        // if the pool had no signal to give.
        rightStart = base.x + w - 0.6f;
    }
    row(rightStart, 1.0f, 1.0f);
    row(base.x - half, -1.0f, 1.25f);
}

// Unlike the trees of Put, this object is not handed to a floor, so retiring it is up to the
// caller.
MapObject* GroundManager::PutMapObj(SpawnerType type, Vector3 spawnPos, float /*halfWidth*/) {
    ObjectPutter* putter = ObjectPutter::Instance();
    Transform* node = putter ? putter->PutObject(type) : nullptr;
    if (!node) return nullptr;
    node->SetPosition(spawnPos);
    if (type == SpawnerType::Tree)
        if (auto* tree = node->gameObject()->GetComponent<Tree>())
            tree->ShowTree(engine::Random::Range(0, 3));
    return node->gameObject()->GetComponent<MapObject>();
}

}  // namespace Orvik
