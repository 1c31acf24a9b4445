#pragma once
// A billiards lane that is all the car's road: the turns are filled with road surface instead of being
// marked, and the lane is exactly as long as the entry says.

#include "course/roads/BilliardsRoad.h"

namespace Orvik {

class HorizontalRoad : public BilliardsRoad {
  public:
    HorizontalRoad() = default;
    HorizontalRoad(const HorizontalRoad& other) : BilliardsRoad(other) {}

  protected:
    void Place(const LevelTable::Floor& floorInfo) override;
    void PutFiller(Vector3 prevFloorPos, Vector3 prevFloorForward, Vector3 forward,
                   bool isClockwise) override;
};

}  // namespace Orvik
