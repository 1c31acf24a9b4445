/*
 * Reports colliders tagged Player to the owning map object on entry and again for as long as they
 * overlap, so one crossing can call its OnHittedEnter many times.
 */
#include "course/traffic/GoalModel.h"

#include "engine/physics/Collider.h"
#include "framework/core/MapObject.h"

namespace Orvik {

void GoalModel::OnTriggerEnter(engine::Collider* other) {
    if (other && other->gameObject()->CompareTag("Player") && MapObj()) MapObj()->OnHittedEnter(other);
}

void GoalModel::OnTriggerStay(engine::Collider* other) {
    OnTriggerEnter(other);
}

}  // namespace Orvik
