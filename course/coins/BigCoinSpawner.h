#pragma once
// An arc of big coins, twice as far apart as the plain arc and raised by the template's height.

#include "course/coins/CoinSpawner.h"

namespace Orvik {

class BigCoinSpawner : public CoinSpawner {
  public:
    void PutCoin(BaseFloor* myFloor) override;

    // Template value: extra height of the arc's start above the floor.
    int diffHeight = 0;
};

}  // namespace Orvik
