#pragma once
// A floor crossed by a railway: its side is the railway with the crossing alarm.

#include "course/floors/AirSpace.h"

namespace Orvik {

class TrainRoad : public AirSpace {
  public:
    TrainRoad() = default;
    TrainRoad(const TrainRoad& other) : AirSpace(other) {}

    void OnCrash() override;
    virtual void SpawnTrain() {}
    bool IsCrash() const { return isCrash; }

  protected:
    void Place(const LevelTable::Floor& floorInfo) override;

    bool isCrash = false;
};

}  // namespace Orvik
