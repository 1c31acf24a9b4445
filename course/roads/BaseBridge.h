#pragma once
// A billiards lane over water: the diagonal road is a bridge on pillars, with traffic going the car's way
// but none already on it when it comes into view.

#include "course/roads/BilliardsCarRoad.h"

namespace Orvik {

class BaseBridge : public BilliardsCarRoad {
  public:
    BaseBridge() = default;
    BaseBridge(const BaseBridge& other) : BilliardsCarRoad(other) {}

  protected:
    void Place(const LevelTable::Floor& floorInfo) override;
    void OnActivate() override;
};

}  // namespace Orvik
