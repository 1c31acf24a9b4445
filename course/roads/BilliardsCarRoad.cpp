/*
 * Sends pooled vehicles along the lane from two coroutines: FirstTraffic places a few ahead of the
 * entry point, and SteadyTraffic keeps adding one at that point until a crash. Each waits first
 * and then tests speedRate, because Place sets it only after OnActivate has started them.
 */
#include "course/roads/BilliardsCarRoad.h"

#include "course/roads/SideRoad.h"
#include "engine/core/Random.h"
#include "progress/LevelManager.h"

namespace Orvik {

using engine::Vector3;

void BilliardsCarRoad::Awake() {
    BilliardsRoad::Awake();
    LevelManager* levels = LevelManager::Instance();
    currentLevel = levels ? levels->ShownCurrentLevel() : 1;
}

void BilliardsCarRoad::Place(const LevelTable::Floor& floorInfo) {
    BilliardsRoad::Place(floorInfo);
    speedRate = floorInfo.freeParam3;
}

void BilliardsCarRoad::OnActivate() {
    BilliardsRoad::OnActivate();
    putTrafficSignal = false;
    StopTraffic();
    if (speedRate > 0) {
        obstacleCor = StartCoroutine(SteadyTraffic());
        firstCor = StartCoroutine(FirstTraffic());
    }
}

void BilliardsCarRoad::OnDeactivate() {
    StopTraffic();
    BilliardsRoad::OnDeactivate();
}

void BilliardsCarRoad::StopTraffic() {
    if (obstacleCor.IsRunning()) StopCoroutine(obstacleCor);
    if (firstCor.IsRunning()) StopCoroutine(firstCor);
}

MapObject* BilliardsCarRoad::PutObstacle(Vector3 spawnPos, bool isRight) {
    // With a laneLength of 20 the distance is 66: from the entry point 30 behind the lane's centre
    // to 36 past it, half of the 72 that StretchLane gives a slanted road.
    return SpawnObstacle(SideRoad::VehicleFor(currentLevel, engine::Random::value()), spawnPos, isRight,
                         static_cast<float>(laneLength) * 3.3f, speedRate);
}

engine::Routine BilliardsCarRoad::SteadyTraffic() {
    co_await engine::Wait(engine::Random::Range(0.3f, 2.0f));
    while (true) {
        // The routine starts when the floor is taken from the pool, before the entry says how fast its
        // traffic is: a road laid without traffic sends none.
        if (isCrash || speedRate <= 0) co_return;
        PutObstacle(GetMaxPos(false, false), false);
        co_await engine::Wait(engine::Random::Range(1.1f, 2.2f));
    }
}

engine::Routine BilliardsCarRoad::FirstTraffic() {
    co_await engine::Frames(3);
    if (speedRate <= 0) co_return;
    const int n = engine::Random::Range(1, 4);
    Vector3 p = GetMaxPos(false, false);
    for (int i = 0; i < n; ++i) {
        // The offsets add up, so neighbours start at least 8 apart and cannot overlap at one spot.
        p += LaneForward() * engine::Random::Range(8.0f, 20.0f);
        PutObstacle(p, false);
        co_await engine::NextFrame();
    }
}

}  // namespace Orvik
