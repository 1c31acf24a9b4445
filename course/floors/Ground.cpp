/*
 * Turns contact between an operational car and the grass into a wall crash and stops the course
 * camera tracking.
 */
#include "course/floors/Ground.h"

#include "course/tables/ICourseCamera.h"
#include "course/tables/ICourseRider.h"
#include "engine/core/Debug.h"
#include "engine/physics/Collision.h"

namespace Orvik {

void Ground::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    engine::Debug::Log("coll:" + other->name());
    if (!other->CompareTag("Player")) return;
    // The tagged object may be a child of the car, so the rider is looked for up the hierarchy.
    ICourseRider* rider = other->GetComponentInParent<ICourseRider>();
    if (!rider || rider->RiderState() != ICourseRider::State::Operational) return;
    rider->OnCrashedWall();
    if (auto* camera = engine::GameObject::FindObjectOfType<ICourseCamera>()) camera->UpdateIsTracking(false);
}

}  // namespace Orvik
