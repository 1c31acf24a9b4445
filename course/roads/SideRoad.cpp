/*
 * Feeds a crossing road with vehicles from both ends. Activate resets the state and starts two
 * coroutines: one puts vehicles already on the road, the other keeps adding them at the ends,
 * alternating lanes. Both reach the pool through PutObstacle, which picks the kind by level and
 * passes on the speed rate of this activation. A crash ends the regular supply, and deactivation
 * stops both coroutines.
 */
#include "course/roads/SideRoad.h"

#include "course/environment/EnvironmentManager.h"
#include "course/floors/BaseGimmick.h"
#include "course/floors/ISpawnedObstacle.h"
#include "course/pool/ObjectPutter.h"
#include "course/pool/SpawnerTable.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "progress/LevelManager.h"

namespace Orvik {

using engine::Quaternion;
using engine::Vector3;

void SideRoad::OnCloned(const engine::CloneMap& map) {
    BaseSide::OnCloned(map);
    sideFloor = map.Map(sideFloor);
}

void SideRoad::UpdateSideRoadColor() {
    if (engine::Renderer* r = sideFloor.get())
        if (EnvironmentManager* env = EnvironmentManager::Instance())
            r->SetSharedMaterial(env->SideRoadMat());
}

void SideRoad::Activate(BaseFloor* floor, std::function<float()> spawnInterval) {
    LevelManager* levels = LevelManager::Instance();
    currentLevel = levels ? levels->CurrentLevel() : 0;
    myFloor = floor;
    MapObject::Activate();
    isCrash = false;
    speedRate = 0.7f + (1.4f - 0.7f) * engine::Random::value();
    // A second Activate without a deactivation between would otherwise leave the old coroutines
    // running and double the traffic.
    StopSpawning();
    obstacleCor = StartCoroutine(SpawnObstacle(std::move(spawnInterval)));
    // The centre is stored once, and GetMaxPos works from it. Both coroutines wait before they ask
    // for a position, so the one started above does not see the old value.
    centerPos = sideFloor ? sideFloor->transform()->position() : transform()->position();
    firstCor = StartCoroutine(PutFirstObstacle());
    UpdateSideRoadColor();
}

// Replaces the regular loop only; vehicles still being put by the first coroutine are unaffected.
// The new loop begins with its own random delay.
void SideRoad::UpdateSpawnInterval(std::function<float()> interval) {
    if (obstacleCor.IsRunning()) StopCoroutine(obstacleCor);
    obstacleCor = StartCoroutine(SpawnObstacle(std::move(interval)));
}

void SideRoad::StopSpawning() {
    if (obstacleCor.IsRunning()) StopCoroutine(obstacleCor);
    if (firstCor.IsRunning()) StopCoroutine(firstCor);
}

void SideRoad::OnCrash() {
    if (isCrash) return;
    isCrash = true;
    if (obstacleCor.IsRunning()) StopCoroutine(obstacleCor);
}

void SideRoad::OnDeactivate() {
    StopSpawning();
    BaseSide::OnDeactivate();
}

Vector3 SideRoad::GetMaxPos(bool isRight, bool isShift) {
    BaseFloor* floor = myFloor.get();
    const float length = floor ? floor->RoadLength() : 100.0f;
    const float width = floor ? floor->RoadWidth() : 4.0f;
    const float slope = floor ? static_cast<float>(floor->SlopeAngle()) : 0.0f;
    Vector3 pos =
        centerPos + Vector3(0, 0.02f, 0) + (isRight ? Vector3::right() : Vector3::left()) * length * 0.5f;
    // Moves the point a quarter of the road width off the centre line, along the slope and to
    // opposite sides for the two ends, which separates the lanes.
    if (isShift)
        pos +=
            Quaternion::Euler(slope, 0, 0) * (isRight ? Vector3::back() : Vector3::forward()) * width * 0.25f;
    return pos;
}

// r is a draw from 0 to 1 cut into three bands. From level 30 on, taxis fall from 30 to 25 percent
// and cars from 45 to 40, leaving 35 instead of 25 for buses: r = 0.7 is a car at level 29 and a
// bus at level 30.
SpawnerType SideRoad::VehicleFor(int level, float r) {
    const float taxi = level < 30 ? 0.3f : 0.25f;
    const float car = level < 30 ? 0.75f : 0.65f;
    if (r < taxi) return SpawnerType::Taxi;
    if (r < car) return SpawnerType::Car;
    return SpawnerType::Bus;
}

MapObject* SideRoad::PutObstacle(Vector3 spawnPos, bool isRightLane) {
    return SpawnObstacle(VehicleFor(currentLevel, engine::Random::value()), spawnPos, isRightLane, speedRate);
}

MapObject* SideRoad::SpawnObstacle(SpawnerType type, Vector3 spawnPos, bool isRightLane, float rate) {
    BaseFloor* floor = myFloor.get();
    ObjectPutter* putter = ObjectPutter::Instance();
    engine::Transform* node = putter ? putter->PutObject(type) : nullptr;
    if (!node) return nullptr;
    node->SetPosition(spawnPos);
    node->SetRotation(Quaternion::Euler(0, isRightLane ? -90.0f : 90.0f, 0));
    auto* obj = node->gameObject()->GetComponent<MapObject>();
    // The obstacle is set up before the gimmick hears of it. One without the interface is logged
    // but stays placed and is still reported and returned.
    if (auto* obstacle = node->gameObject()->GetComponent<ISpawnedObstacle>())
        obstacle->Init(floor, floor ? floor->RoadLength() : 100.0f, rate);
    else
        engine::Debug::LogError(std::string("error. ") + SpawnerTypeName(type) + " is not an obstacle");
    if (floor && floor->MyFloorInfo().myGimmick && obj) floor->MyFloorInfo().myGimmick->OnSpawnObstacle(obj);
    return obj;
}

// Takes the function by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine SideRoad::SpawnObstacle(std::function<float()> interval) {
    // Asked once, so the gap is fixed for the life of this loop. With d = 3 the left end gets a
    // vehicle at 0, 6, 12 and the right end at 3, 9, 15, counted from the first.
    const float d = interval ? interval() : 2.0f;
    co_await engine::Wait(engine::Random::Range(0.3f, 2.0f));
    while (true) {
        PutObstacle(GetMaxPos(false, true), false);
        co_await engine::Wait(d);
        PutObstacle(GetMaxPos(true, true), true);
        co_await engine::Wait(d);
    }
}

engine::Routine SideRoad::PutFirstObstacle() {
    co_await engine::NextFrame();
    int n = engine::Random::Range(0, 3);
    Vector3 p = GetMaxPos(false, true);
    for (int i = 0; i < n; ++i) {
        // The steps add up from the left end inwards, so neighbours start at least 7 apart. From
        // -50, steps of 10 and 15 give -40 and -25.
        p.x += engine::Random::Range(7.0f, 20.0f);
        PutObstacle(p, false);
        co_await engine::NextFrame();
    }
    n = engine::Random::Range(0, 3);
    p = GetMaxPos(true, true);
    for (int i = 0; i < n; ++i) {
        // Mirrors the first loop: the right lane starts at the right end, so its steps are
        // subtracted.
        p.x -= engine::Random::Range(7.0f, 20.0f);
        PutObstacle(p, true);
        co_await engine::NextFrame();
    }
}

}  // namespace Orvik
