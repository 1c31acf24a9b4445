/*
 * Spaces the coins evenly from the floor's own position and has the base class's PutOne place
 * each.
 */
#include "course/coins/ForwardCoinSpawner.h"

#include "course/floors/BaseFloor.h"
#include "engine/core/GameObject.h"

namespace Orvik {

void ForwardCoinSpawner::PutCoin(BaseFloor* myFloor) {
    const engine::Transform* floor = myFloor->transform();
    const Vector3 start = floor->position() + Vector3::up();
    for (int i = 0; i < maxPutCount; ++i) {
        const bool big = i == maxPutCount - 1 && putBigCoinOnLast;
        // At the default interval of 2.5 the third coin lies 5 ahead, climbing with a sloped
        // floor.
        PutOne(start + floor->forward() * (coinInterval * static_cast<float>(i)),
               big ? Coin::Type::Big : Coin::Type::Normal);
    }
}

}  // namespace Orvik
