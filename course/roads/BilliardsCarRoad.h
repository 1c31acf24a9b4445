#pragma once
// A billiards lane shared with traffic going the car's way: vehicles enter the diagonal road one lane
// length behind the lane, a few already on their way when it is laid. A speed factor of 0 or less (the
// entry's third parameter) leaves it empty.

#include "course/roads/BilliardsRoad.h"

namespace Orvik {

class BilliardsCarRoad : public BilliardsRoad {
  public:
    BilliardsCarRoad() = default;
    BilliardsCarRoad(const BilliardsCarRoad& other) : BilliardsRoad(other), speedRate(other.speedRate) {}

    // Draws a vehicle kind for the level and sends it along the lane.
    MapObject* PutObstacle(Vector3 spawnPos, bool isRight);

    float SpeedRate() const { return speedRate; }
    bool IsSpawning() const { return obstacleCor.IsRunning(); }

  protected:
    void Awake() override;
    void Place(const LevelTable::Floor& floorInfo) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void StopTraffic();
    engine::Routine SteadyTraffic();
    engine::Routine FirstTraffic();

    float speedRate = 1;
    int currentLevel = 0;
    engine::Coroutine obstacleCor;
    engine::Coroutine firstCor;
};

}  // namespace Orvik
