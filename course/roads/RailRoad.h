#pragma once
// The railway that crosses a floor, with its level-crossing alarm: each time the alarm has rung, a train
// runs from half a road length beyond one end to as far beyond the other.

#include "course/floors/BaseFloor.h"
#include "course/floors/BaseSide.h"
#include "course/traffic/ITrainRoad.h"

namespace Orvik {

class CrossingAlarm;

class RailRoad : public BaseSide, public ITrainRoad {
  public:
    RailRoad() = default;
    RailRoad(const RailRoad& other) : BaseSide(other), ITrainRoad(other) {}

    using MapObject::Activate;
    void Activate(BaseFloor* floor);
    void SpawnTrain() override;
    virtual MapObject* SpawnObstacle(SpawnerType type, Vector3 spawnPos, bool isRightLane, float distance,
                                     float speedRate);
    virtual Vector3 GetMaxPos(bool isRight, bool isShift);
    void OnCrash() override;

    bool IsRight() const { return isRight; }
    bool IsCrash() const { return isCrash; }
    CrossingAlarm* Alarm() const { return alarm; }
    // Trains enter from the right end; chosen at random at each activation.
    void SetIsRight(bool value) { isRight = value; }

  protected:
    void Awake() override;
    void OnDeactivate() override;

    engine::Ref<BaseFloor> myFloor;
    CrossingAlarm* alarm = nullptr;
    bool isRight = false;
    bool isCrash = false;
};

}  // namespace Orvik
