/*
 * Stores a sphere's centre and radius, calls ShapeChanged after each edit, and hands both out
 * without the node's scale in shapeInfo.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

Collider::ShapeInfo SphereCollider::shapeInfo() const {
    ShapeInfo info;
    info.kind = ShapeInfo::Kind::Sphere;
    info.center = center_;
    info.radius = radius_;
    return info;
}

}  // namespace engine
