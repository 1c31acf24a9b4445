/*
 * Lays an arc of big coins that starts half a road width ahead of the floor's position, using the
 * base class's PutOne so each coin reports back to this group.
 */
#include "course/coins/BigCoinSpawner.h"

#include "course/floors/BaseFloor.h"
#include "engine/core/GameObject.h"
#include "framework/core/OrvikMath.h"

namespace Orvik {

void BigCoinSpawner::PutCoin(BaseFloor* myFloor) {
    // Set on every call, so an earlier value has no effect; successive coins pass 0, 5, 10 to the
    // parabola.
    coinInterval = 5;
    const engine::Transform* floor = myFloor->transform();
    Vector3 start = floor->position() + floor->forward() * (myFloor->RoadWidth() * 0.5f) +
                    floor->up() * (static_cast<float>(diffHeight) + 1.2f);
    if (myFloor->MySpawnerType() == SpawnerType::River) start += Vector3::up() * 0.5f;
    const Vector3 n = (floor->forward() + Vector3::forward()).normalized();
    const float deg = OrvikMath::VecToDeg({n.z, n.y});
    for (int i = 0; i < maxPutCount; ++i)
        PutOne(start + OrvikMath::GetParabolaPos(v0, deg, i * coinInterval, {n.x, 0, n.z}), Coin::Type::Big);
}

}  // namespace Orvik
