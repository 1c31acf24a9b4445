/*
 * Translates shape-based questions into single engine physics queries and keeps no state between
 * calls. GetObject collects overlaps at a place, while the other methods send a ray, sphere or box
 * along a direction. The layer mask goes to the engine unchanged.
 */
#include "framework/core/ObjectSearcher.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Orvik {

std::vector<engine::Collider*> ObjectSearcher::GetObject(Form form, engine::Vector3 center,
                                                         engine::Vector3 halfExtents, uint32_t layerMask) {
    switch (form) {
        case Form::Box:
            return engine::Physics::OverlapBox(center, halfExtents, engine::Quaternion::identity(),
                                               layerMask);
        case Form::Sphere:
            // Only x counts for a sphere: half extents of (2, 5, 9) give a radius of 2.
            return engine::Physics::OverlapSphere(center, halfExtents.x, layerMask);
        case Form::Point:
            break;
    }
    // Reached by Point and by values outside the enum, so callers get an empty list.
    return {};
}

bool ObjectSearcher::HasObject(engine::Vector3 center, engine::Vector3 direction, float distance,
                               uint32_t layerMask) {
    return engine::Physics::Raycast(center, direction, distance, layerMask);
}

engine::Transform* ObjectSearcher::RaycastHit(Form form, engine::Vector3 origin, engine::Vector3 halfExtents,
                                              engine::Vector3 direction, float distance, uint32_t layerMask) {
    engine::RaycastHit hit;
    // Box is cast as a thin ray here and its half extents are ignored; HasObjectInBox is the call
    // that sweeps a box.
    const bool found =
        form == Form::Sphere
            ? engine::Physics::SphereCast(origin, halfExtents.x, direction, hit, distance, layerMask)
            : engine::Physics::Raycast(origin, direction, hit, distance, layerMask);
    // The collider is read only after a reported hit.
    return found && hit.collider ? hit.collider->transform() : nullptr;
}

bool ObjectSearcher::HasObjectInBox(engine::Vector3 origin, engine::Vector3 halfExtents,
                                    engine::Vector3 direction, float distance, uint32_t layerMask) {
    return engine::Physics::BoxCast(origin, halfExtents, direction, engine::Quaternion::identity(), distance,
                                    layerMask);
}

}  // namespace Orvik
