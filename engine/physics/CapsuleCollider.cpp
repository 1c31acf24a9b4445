/*
 * Holds a capsule's dimensions and axis; each setter stores its value, then calls ShapeChanged so
 * that a world holding the collider hears of it.
 */
#include "engine/physics/CapsuleCollider.h"

#include <stdexcept>
#include <string>

namespace engine {

void CapsuleCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // Checked before storing, so a bad axis such as 3 throws and leaves the old direction in
    // place.
    if (direction < 0 || direction > 2)
        throw std::invalid_argument("capsule direction must be 0 (x), 1 (y) or 2 (z), not " +
                                    std::to_string(direction));
    direction_ = direction;
    ShapeChanged();
}

Collider::ShapeInfo CapsuleCollider::shapeInfo() const {
    ShapeInfo info;
    info.kind = ShapeInfo::Kind::Capsule;
    info.center = center_;
    info.radius = radius_;
    info.height = height_;
    info.direction = direction_;
    return info;
}

}  // namespace engine
