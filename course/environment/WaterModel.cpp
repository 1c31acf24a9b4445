/*
 * Forwards a trigger hit to the owning MapObject, provided the collider is tagged "Player".
 */
#include "course/environment/WaterModel.h"

#include "engine/physics/Collider.h"
#include "framework/core/MapObject.h"

namespace Orvik {

void WaterModel::OnTriggerEnter(engine::Collider* other) {
    if (other && other->CompareTag("Player"))
        if (MapObject* owner = MapObj()) owner->OnHittedEnter(other);
}

}  // namespace Orvik
