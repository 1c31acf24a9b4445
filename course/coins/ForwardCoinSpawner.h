#pragma once
// A straight row of coins along the floor's heading, a unit above it.

#include "course/coins/CoinSpawner.h"

namespace Orvik {

class ForwardCoinSpawner : public CoinSpawner {
  public:
    void PutCoin(BaseFloor* myFloor) override;
};

}  // namespace Orvik
