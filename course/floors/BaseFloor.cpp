#include "course/floors/BaseFloor.h"

#include <algorithm>
#include <array>

#include "course/environment/EnvironmentManager.h"
#include "course/environment/MapModel.h"
#include "course/environment/Tree.h"
#include "course/floors/BaseGimmick.h"
#include "course/floors/ISpawnedObstacle.h"
#include "course/mesh/MeshMaker.h"
#include "course/pool/ObjectPutter.h"
#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/core/OrvikMath.h"

namespace Orvik {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
// The placed object a collider's model belongs to; none for colliders outside any model.
MapObject* OwnerOf(engine::Collider* collider) {
    if (!collider) return nullptr;
    auto* model = collider->gameObject()->GetComponentInParent<MapModel>();
    return model ? model->MapObj() : nullptr;
}

constexpr float kSqrt2 = 1.4142135f;
constexpr int kFillerSamples = 11;
// Room for what a floor keeps: its side, its scenery rows and a signal.
constexpr size_t kKeptRoom = 32;

Vector3 Pitched(float degrees, Vector3 v) {
    return Quaternion::Euler(degrees, 0, 0) * v;
}
Vector3 TurnedAboutVertical(float degrees, Vector3 v) {
    return Quaternion::AngleAxis(degrees, Vector3::up()) * v;
}
}  // namespace

// Copies are made while the pools fill up: each is given its room then, not when it is first laid.
BaseFloor::BaseFloor(const BaseFloor& other)
    : MapObject(other), roadLength(other.roadLength), roadWidth(other.roadWidth),
      cornerSupport(other.cornerSupport) {
    keptObjects.reserve(kKeptRoom);
}

void BaseFloor::SetCornerSupport(engine::BoxCollider* support) {
    cornerSupport = support;
}

void BaseFloor::OnCloned(const engine::CloneMap& map) {
    MapObject::OnCloned(map);
    cornerSupport = map.Map(cornerSupport.get());
}

void BaseFloor::Init(BaseFloor* prev, const LevelTable::Floor& floorInfo, float length, float width,
                     int floorNum, int totalFloorNum) {
    nextFloor.reset();
    // A floor taken again from the pool gives back what it kept in its previous life first.
    ReclaimFiller();
    ReclaimKept();
    prevFloor = prev;
    roadLength = length;
    roadWidth = width;
    myFloorInfo = floorInfo;
    slopeAngle = floorInfo.slopeAngle;
    horizontalAngle = floorInfo.horizontalAngle;
    floorId = floorNum;
    totalFloorId = totalFloorNum;
    // A large start value, so that the first IsReached call records a distance instead of
    // comparing with one from an earlier use.
    prevDiff = 99999;
    isPassed = false;
    // Reads the fields set above, and comes before the gimmick so that Prepare meets a floor
    // already in position.
    Place(floorInfo);
    if (floorInfo.myGimmick) floorInfo.myGimmick->Prepare(this);
}

// Takes over the values without moving the tile: its present position becomes the end position,
// and no filler or gimmick is involved.
void BaseFloor::SetParameter(BaseFloor* prev, const LevelTable::Floor& floorInfo, float length, float width) {
    prevFloor = prev;
    roadLength = length;
    roadWidth = width;
    myFloorInfo = floorInfo;
    slopeAngle = floorInfo.slopeAngle;
    horizontalAngle = floorInfo.horizontalAngle;
    endPos = transform()->position();
}

void BaseFloor::SetNextFloor(BaseFloor* next) {
    nextFloor = next;
}

void BaseFloor::Place(const LevelTable::Floor& floorInfo) {
    Transform* t = transform();
    const float w = roadWidth;
    const float h = w * 0.5f;
    const auto s = static_cast<float>(slopeAngle);
    const auto a = static_cast<float>(horizontalAngle);
    BaseFloor* p = prevFloor.get();

    if (!p) {
        t->SetPosition({0, 0, -3 * w});
    } else {
        const auto ps = static_cast<float>(p->slopeAngle);
        t->SetPosition(p->endPos + Pitched(ps, Vector3::forward()) * h + Pitched(s, Vector3::forward()) * h);
    }
    t->SetLocalRotation(Quaternion::Euler(s, 0, 0));

    if (p && (horizontalAngle != 0 || p->horizontalAngle != 0)) {
        const Vector3 prevForward = p->Forward();
        t->SetForward(prevForward);
        t->SetPosition(p->endPos + t->forward() * w);
        const float d = a - static_cast<float>(p->horizontalAngle);
        if (d != 0) {
            // The back corner on the inside of the turn, which is the previous floor's front corner there.
            const Vector3 pivot =
                t->position() + TurnedAboutVertical(d >= 1 ? 135.0f : 225.0f, prevForward) * h * kSqrt2;
            t->RotateAround(pivot, Vector3::up(), d);
        }
        t->RotateAround(t->position() - t->forward() * h, t->right(), s - static_cast<float>(p->slopeAngle));
        if (d != 0) PutFiller(d > 0);
        UpdateCornerSupport(d != 0);
    } else {
        UpdateCornerSupport(false);
    }
    t->Translate({0, static_cast<float>(floorInfo.step), 0}, engine::Space::Self);
    endPos = t->position();
}

engine::Vector3 BaseFloor::UpdateForward(float interval, const Transform* playerTrans) {
    if (!playerTrans) return Forward();
    // Moves from the car's heading towards the floor's by a share of the time passed: 0.05 s gives
    // 0.2 of the way. The result is not normalised.
    return Vector3::Lerp(playerTrans->forward(), Forward(), interval * 4);
}

bool BaseFloor::IsReached(const Transform* playerTrans) {
    if (!playerTrans) return false;
    const BaseFloor* target = nextFloor ? nextFloor.get() : this;
    const Vector3 targetPos = target->transform()->position();
    const Vector3 car = playerTrans->position();
    // Along a straight stretch the car is handed over once it moves away from the next floor's far edge;
    // the jumps over rivers and cliffs are timed by that. Before a bend that is a floor too late: the car
    // would keep this floor's heading straight past the corner. There it is handed over where it leaves
    // this floor, at this floor's far edge, and turns with the floor it is on.
    const bool bend = nextFloor && nextFloor->horizontalAngle != horizontalAngle;
    const Vector3 aim = (bend ? transform()->position() : targetPos) + Forward() * roadWidth * 0.5f;
    const float dist = (aim - car).magnitude();
    if (dist < prevDiff) {
        prevDiff = dist;
        return false;
    }
    if (dist == prevDiff) return false;
    // Past the next floor's near edge, measured along this floor's heading (along z on a straight course),
    // so that a turn back to the course's first heading is handed over as well.
    Vector3 heading = Forward();
    heading.y = 0;
    if (heading.sqrMagnitude() < 1e-8f) return false;
    heading = heading.normalized();
    Vector3 offset = car - targetPos;
    offset.y = 0;
    return Vector3::Dot(offset, heading) > -roadWidth * 0.5f;
}

void BaseFloor::Passed() {
    isPassed = true;
}

void BaseFloor::Reached(const Transform* /*playerTrans*/) {}

// Gives a point at the right or left end of the road, lifted by 0.02. With a shift, the right end
// moves a quarter of the width back and the left end as far forward, following the slope, so the
// two directions get separate lanes: 1 unit each at width 4.
engine::Vector3 BaseFloor::GetMaxPos(bool isRight, bool isShift) {
    Vector3 pos = transform()->position() + Vector3(0, 0.02f, 0) +
                  (isRight ? Vector3::right() : Vector3::left()) * roadLength * 0.5f;
    if (isShift)
        pos += Pitched(static_cast<float>(slopeAngle), isRight ? Vector3::back() : Vector3::forward()) *
               roadWidth * 0.25f;
    return pos;
}

// Uses the whole road length as the distance.
MapObject* BaseFloor::SpawnObstacle(SpawnerType type, Vector3 spawnPos, bool isRightLane, float speedRate) {
    return SpawnObstacle(type, spawnPos, isRightLane, roadLength, speedRate);
}

MapObject* BaseFloor::SpawnObstacle(SpawnerType type, Vector3 spawnPos, bool isRightLane, float distance,
                                    float speedRate) {
    ObjectPutter* putter = ObjectPutter::Instance();
    Transform* node = putter ? putter->PutObject(type) : nullptr;
    // Callers must expect null, both here and when the pooled node has no MapObject.
    if (!node) return nullptr;
    node->SetPosition(spawnPos);
    // Traffic from the right end drives towards world -x, from the left end towards +x.
    node->SetRotation(Quaternion::Euler(0, isRightLane ? -90.0f : 90.0f, 0));
    auto* obj = node->gameObject()->GetComponent<MapObject>();
    if (auto* obstacle = node->gameObject()->GetComponent<ISpawnedObstacle>())
        obstacle->Init(this, distance, speedRate);
    else
        engine::Debug::LogError(std::string("error. ") + SpawnerTypeName(type) + " is not an obstacle");
    // Comes after Init, so the gimmick receives an obstacle that has already been set up.
    if (myFloorInfo.myGimmick && obj) myFloorInfo.myGimmick->OnSpawnObstacle(obj);
    return obj;
}

void BaseFloor::PutFiller(bool isClockwise) {
    BaseFloor* p = prevFloor.get();
    if (!p) return;
    const float w = roadWidth;
    const float h = w * 0.5f;
    const Vector3 e = p->endPos;
    const Vector3 fp = p->Forward();
    const Vector3 f = Forward();
    const Vector3 c = transform()->position();
    auto corner = [h](Vector3 x, Vector3 dir, float angle) {
        return x + TurnedAboutVertical(angle, dir) * h * kSqrt2;
    };

    // The inner corner both floors share; the filler opens the wedge on the outer side of the turn.
    const Vector3 origin = corner(e, fp, isClockwise ? 45.0f : -45.0f);
    const Vector3 b1 = corner(e, fp, 45) - origin;
    const Vector3 b2 = corner(e, fp, -45) - origin;
    const Vector3 c1 = corner(c, f, 135) - origin;
    const Vector3 c2 = corner(c, f, 225) - origin;
    const Vector3 n = (fp + f).normalized();
    const Vector3 bulge = TurnedAboutVertical(isClockwise ? -90.0f : 90.0f, n) * w * 0.01f;
    auto mid = [](Vector3 x, Vector3 y) { return (x + y) * 0.5f; };
    using Curve = std::array<Vector3, 3>;
    const Curve outer = isClockwise ? Curve{b2, mid(b2, c2) + bulge, c2} : Curve{b1, mid(b1, c1) + bulge, c1};
    const Curve inner = isClockwise ? Curve{b1, mid(b1, c1) + bulge, c1} : Curve{b2, mid(b2, c2) + bulge, c2};

    // One list for every filler laid: the mesh is made from it at once and keeps nothing of it.
    static std::vector<MeshInfo> samples;
    samples.clear();
    samples.reserve(kFillerSamples);
    for (int i = 0; i < kFillerSamples; ++i) {
        const float rate = static_cast<float>(i) / static_cast<float>(kFillerSamples - 1);
        const Vector3 o = OrvikMath::CalcBezierPos(outer, rate);
        const Vector3 in = OrvikMath::CalcBezierPos(inner, rate);
        const Vector3 centre = mid(o, in);
        samples.emplace_back(centre, isClockwise ? in : o, isClockwise ? o : in);
        if (i >= 1) samples[i - 1].DirectVec = (centre - samples[i - 1].Pos).normalized();
    }
    samples.back().DirectVec = f;

    ObjectPutter* putter = ObjectPutter::Instance();
    Transform* node = putter ? putter->PutObject(SpawnerType::MeshMaker) : nullptr;
    auto* maker = node ? node->gameObject()->GetComponent<MeshMaker>() : nullptr;
    if (!maker) return;
    EnvironmentManager* env = EnvironmentManager::Instance();
    maker->MakeMesh(samples, env ? env->PlayerRoadMat() : nullptr, false, 0);
    node->SetPosition(origin);
    node->SetRotation(Quaternion::identity());
    filler = maker;
}

const std::vector<MapObject*>& BaseFloor::GetObstaclesOnRoad() {
    return ObstaclesInBox(transform()->position(), {roadLength * 0.5f, 3.0f, roadWidth * 0.5f - 0.1f});
}

const std::vector<MapObject*>& BaseFloor::ObstaclesInBox(Vector3 center, Vector3 half) {
    obstaclesOnRoad.clear();
    const uint32_t mask = engine::LayerMask::GetMask({"Obstacle"});
    engine::Physics::OverlapBoxNonAlloc(center, half, overlapBuffer, Quaternion::identity(), mask);
    for (engine::Collider* c : overlapBuffer) {
        MapObject* obj = OwnerOf(c);
        if (!obj || obj->MySpawnerType() == SpawnerType::Train) continue;
        if (std::find(obstaclesOnRoad.begin(), obstaclesOnRoad.end(), obj) == obstaclesOnRoad.end())
            obstaclesOnRoad.push_back(obj);
    }
    return obstaclesOnRoad;
}

// Waits three frames, then deactivates obstacles in a box 1.2 widths wide and 600 long, centred on
// this floor and turned by the given angle. Trains are included here.
engine::Routine BaseFloor::ClearObstacle(float width, float rotateAngle) {
    co_await engine::Frames(3);
    const uint32_t mask = engine::LayerMask::GetMask({"Obstacle"});
    const Vector3 half(width * 0.6f, 10.0f, 300.0f);
    const auto hits =
        engine::Physics::OverlapBox(transform()->position(), half, Quaternion::Euler(0, rotateAngle, 0), mask,
                                    engine::QueryTriggerInteraction::Collide);
    // The active check also covers an owner met again through a second collider, which is inactive
    // by then.
    for (engine::Collider* c : hits)
        if (MapObject* obj = OwnerOf(c); obj && obj->gameObject()->activeSelf()) obj->Deactivate();
}

engine::Collider* BaseFloor::CornerSupport() const {
    engine::Collider* c = cornerSupport.get();
    return c && c->gameObject()->activeInHierarchy() ? c : nullptr;
}

// The filler only draws the corner: it has no collider. Without a road under it the car, turning across
// the corner, drops off the previous tile onto the grass below and the run ends. A tile-sized collider where
// the course would have gone on straight covers the whole corner.
void BaseFloor::UpdateCornerSupport(bool turned) {
    engine::BoxCollider* support = cornerSupport.get();
    if (!turned) {
        if (support) support->gameObject()->SetActive(false);
        return;
    }
    if (!support) {
        engine::GameObject* node = engine::GameObject::Create("CornerSupport");
        if (const int layer = engine::LayerMask::NameToLayer("Floor"); layer >= 0) node->SetLayer(layer);
        node->transform()->SetParent(transform(), false);
        support = node->AddComponent<engine::BoxCollider>();
        support->SetCenter({0, -0.2f, 0});
        cornerSupport = support;
    }
    // The width of this course's road: a ready-made support was sized for the template's.
    if (const Vector3 size(roadWidth, 0.4f, roadWidth); support->size() != size) support->SetSize(size);
    support->transform()->SetLocalPosition({0, 0, -roadWidth});
    support->transform()->SetLocalRotation(Quaternion::identity());
    support->gameObject()->SetActive(true);
}

void BaseFloor::ReclaimFiller() {
    if (MeshMaker* f = filler.get(); f && f->gameObject()->activeSelf()) f->Deactivate();
    // Forgotten after its return, so a later call cannot deactivate a mesh that now serves another
    // floor.
    filler.reset();
}

void BaseFloor::KeepWithFloor(MapObject* obj) {
    if (!obj) return;
    // Sized once, so laying floors does not allocate.
    if (keptObjects.capacity() < kKeptRoom) keptObjects.reserve(kKeptRoom);
    keptObjects.emplace_back(obj);
}

void BaseFloor::ReclaimKept() {
    for (const auto& kept : keptObjects) {
        MapObject* obj = kept.get();
        if (!obj || !obj->gameObject()->activeSelf()) continue;
        // A tree that removed itself may already stand beside another floor.
        if (auto* tree = dynamic_cast<Tree*>(obj); tree && tree->plantedBy != this) continue;
        obj->Deactivate();
    }
    // Clearing keeps the vector's capacity, so the storage reserved in KeepWithFloor is reused.
    keptObjects.clear();
}

void BaseFloor::OnDeactivate() {
    // Walks the member list itself, so deactivating an obstacle must not lead to another
    // GetObstaclesOnRoad call on this floor.
    for (MapObject* obstacle : GetObstaclesOnRoad())
        if (obstacle->gameObject()->activeSelf()) obstacle->Deactivate();
    ReclaimFiller();
    ReclaimKept();
}

}  // namespace Orvik
