/*
 * Fills a floor with a parabola of pooled coins and counts how many are collected. Prepare zeroes
 * the count and calls the virtual PutCoin, which places coins through PutOne; each coin keeps this
 * spawner and calls OnCollect when taken.
 */
#include "course/coins/CoinSpawner.h"

#include <cmath>

#include "course/floors/BaseFloor.h"
#include "course/pool/ObjectPutter.h"
#include "course/tables/ICourseRider.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "framework/core/OrvikMath.h"

namespace Orvik {

void CoinSpawner::Prepare(BaseFloor* myFloor) {
    collectCount = 0;
    if (myFloor) PutCoin(myFloor);
}

Coin* CoinSpawner::PutOne(Vector3 pos, Coin::Type type) {
    ObjectPutter* putter = ObjectPutter::Instance();
    engine::Transform* node = putter ? putter->PutObject(SpawnerType::Coin) : nullptr;
    auto* coin = node ? node->GetComponent<Coin>() : nullptr;
    // Without a putter, a node or a Coin on it, that place in the arc stays empty.
    if (!coin) return nullptr;
    node->SetPosition(pos);
    coin->Activate(this, type);
    return coin;
}

void CoinSpawner::PutCoin(BaseFloor* myFloor) {
    const engine::Transform* floor = myFloor->transform();
    Vector3 start = floor->position() + floor->forward() * (myFloor->RoadWidth() * 0.5f) + floor->up() * 1.2f;
    if (myFloor->MySpawnerType() == SpawnerType::River) start += Vector3::up() * 0.5f;
    // Halfway between the floor's direction and world forward: a floor climbing 30 degrees gives
    // an arc direction of 15.
    const Vector3 n = (floor->forward() + Vector3::forward()).normalized();
    const float deg = OrvikMath::VecToDeg({n.z, n.y});
    for (int i = 0; i < maxPutCount; ++i) {
        const bool big = i == maxPutCount - 1 && putBigCoinOnLast;
        PutOne(start + OrvikMath::GetParabolaPos(v0, deg, i * coinInterval, {n.x, 0, n.z}),
               big ? Coin::Type::Big : Coin::Type::Normal);
    }
}

void CoinSpawner::OnCollect(ICourseRider* collector) {
    collectCount += 1;
    // Equality gives praise once, on the last coin; if fewer than maxPutCount were placed, the
    // count falls short.
    if (collectCount == maxPutCount && hasPraise && collector) collector->OnPraise();
}

float CoinSpawner::GetMaxHeightHorizontalPos(float v0, float deg) {
    const float g = std::fabs(engine::Physics::gravity().y);
    // Half the level-ground range, where the peak lies: v0 10, 45 degrees and gravity 10 give 5.
    return g > 0 ? v0 * v0 * std::sin(2 * deg * 0.017453292f) / g * 0.5f : 0.0f;
}

}  // namespace Orvik
