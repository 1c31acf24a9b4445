#pragma once
// A traffic lane alongside the car's lane of a three-line road: vehicles run along it the lane's way,
// a few already on their way when it is laid.

#include "course/floors/BaseFloor.h"

namespace Orvik {

class LaneRoad : public BaseFloor {
  public:
    LaneRoad() = default;
    LaneRoad(const LaneRoad& other)
        : BaseFloor(other), isRightStraight(other.isRightStraight), laneTrans(other.laneTrans) {}

    // The car's lane is this long; the traffic lane runs well beyond both its ends.
    void SetRoadLength(int length);
    void RemoveObstacle(float angle);
    void OnCrash() override { isCrash = true; }
    MapObject* PutObstacle(Vector3 spawnPos, bool isRight);

    int LaneLength() const { return laneLength; }
    bool IsSpawning() const { return obstacleCor.IsRunning(); }

    // Designer values.
    bool isRightStraight = true;
    // The lane's surface, one unit long, stretched with the lane.
    engine::Ref<engine::Transform> laneTrans;

  protected:
    void OnCloned(const engine::CloneMap& map) override;
    void OnActivate() override;
    void OnDeactivate() override;
    Vector3 GetMaxPos(bool isRight, bool isShift) override;
    MapObject* SpawnObstacle(SpawnerType type, Vector3 spawnPos, bool isRightLane, float distance,
                             float speedRate) override;

  private:
    void StopTraffic();
    engine::Routine SteadyTraffic();
    engine::Routine FirstTraffic();

    int laneLength = 20;
    bool isCrash = false;
    int currentLevel = 0;
    engine::Coroutine obstacleCor;
    engine::Coroutine firstCor;
};

}  // namespace Orvik
