#pragma once
// A billiards lane that is a railway: its crossing alarm sends trains along the lane, the car's way when
// the entry's third parameter is 0 (from three lane lengths behind), else against it (from as far ahead).

#include "course/roads/BilliardsRoad.h"
#include "course/traffic/ITrainRoad.h"

namespace Orvik {

class CrossingAlarm;

class BilliardsTrainRoad : public BilliardsRoad, public ITrainRoad {
  public:
    BilliardsTrainRoad() = default;
    BilliardsTrainRoad(const BilliardsTrainRoad& other) : BilliardsRoad(other), ITrainRoad(other) {}

    void SpawnTrain() override;
    void OnCrash() override;
    CrossingAlarm* Alarm() const { return alarm; }

  protected:
    void Awake() override;
    void Place(const LevelTable::Floor& floorInfo) override;
    void OnActivate() override;
    void OnDeactivate() override;
    Vector3 GetMaxPos(bool isRight, bool isShift) override;
    MapObject* SpawnObstacle(SpawnerType type, Vector3 spawnPos, bool isRightLane, float distance,
                             float speedRate) override;

    CrossingAlarm* alarm = nullptr;
};

}  // namespace Orvik
