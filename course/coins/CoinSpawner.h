#pragma once
// A group of coins attached to a floor by its level-table entry: by default an arc over the floor, the
// way a jump would throw the car. Collecting the whole group can earn a praise. The other shapes (a row,
// a trail on the road, big coins, coins riding behind traffic) derive from it.

#include "course/coins/Coin.h"
#include "course/floors/BaseGimmick.h"
#include "engine/core/Math.h"

namespace Orvik {

class ICourseRider;

class CoinSpawner : public BaseGimmick {
  public:
    using Vector3 = engine::Vector3;

    CoinSpawner() = default;
    CoinSpawner(const CoinSpawner& other) = default;

    // A new group for the floor just laid.
    void Prepare(BaseFloor* myFloor) override;
    virtual void PutCoin(BaseFloor* myFloor);
    // A coin of the group was collected by `collector`.
    void OnCollect(ICourseRider* collector);

    // The horizontal distance to the top of an arc launched at `deg` degrees under the physics gravity.
    static float GetMaxHeightHorizontalPos(float v0, float deg);

    int CollectCount() const { return collectCount; }

    // Template values.
    bool hasPraise = false;
    bool putBigCoinOnLast = false;
    int maxPutCount = 5;
    float v0 = 20;
    float coinInterval = 2.5f;

  protected:
    // A coin from the pool, placed at `pos` and activated in this group; none without a pool.
    Coin* PutOne(Vector3 pos, Coin::Type type);

    int collectCount = 0;
};

}  // namespace Orvik
