#pragma once
// Coins riding behind the traffic of a road: each vehicle the floor sends out may carry up to three
// behind it, the first sometimes big.

#include "course/coins/CoinSpawner.h"

namespace Orvik {

class TwoCoinSpawner : public CoinSpawner {
  public:
    // Only remembers the floor: the coins come with its traffic.
    void Prepare(BaseFloor* myFloor) override;
    void OnSpawnObstacle(MapObject* obstacle) override;

    // Template value: the spacing behind the vehicle.
    float interval = 1.7f;

  private:
    BaseFloor* floor = nullptr;
};

}  // namespace Orvik
