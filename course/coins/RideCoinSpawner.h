#pragma once
// Coins laid on the road surface, stepping back towards the car from the floor; the trail stops at the
// first spot with no road below (a gap, a river).

#include "course/coins/CoinSpawner.h"

namespace Orvik {

class RideCoinSpawner : public CoinSpawner {
  public:
    void PutCoin(BaseFloor* myFloor) override;

    static constexpr float kStep = 2.0f;
};

}  // namespace Orvik
