/*
 * Drops one ray per coin onto the Floor layer and rests the coin on what it hits.
 */
#include "course/coins/RideCoinSpawner.h"

#include "course/floors/BaseFloor.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Orvik {

void RideCoinSpawner::PutCoin(BaseFloor* myFloor) {
    const uint32_t floorMask = engine::LayerMask::GetMask({"Floor"});
    Vector3 p = myFloor->transform()->position() + Vector3::up();
    for (int i = 0; i < maxPutCount; ++i) {
        engine::RaycastHit hit;
        // p keeps its starting height, so from 10 above it the ray finds road as far as 20 below.
        if (!engine::Physics::Raycast(p + Vector3::up() * 10, Vector3::down(), hit, 30, floorMask)) return;
        const Vector3 up = hit.collider ? hit.collider->transform()->up() : Vector3::up();
        const bool big = i == 0 && putBigCoinOnLast;
        Vector3 pos = hit.point + up * 0.5f;
        if (big) pos += up;
        PutOne(pos, big ? Coin::Type::Big : Coin::Type::Normal);
        // Steps along world -z, whatever the floor's heading.
        p += Vector3::back() * kStep;
    }
}

}  // namespace Orvik
