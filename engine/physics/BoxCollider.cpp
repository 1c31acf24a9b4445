/*
 * Holds a box's centre and size, and reports each change through ShapeChanged, which does nothing
 * while the collider is outside the world.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

Collider::ShapeInfo BoxCollider::shapeInfo() const {
    ShapeInfo info;
    info.kind = ShapeInfo::Kind::Box;
    info.center = center_;
    info.size = size_;
    return info;
}

}  // namespace engine
