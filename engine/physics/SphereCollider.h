#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
  public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    // Scaled by the largest of the node's three scales.
    float radius() const { return radius_; }
    void SetRadius(float radius);

    ShapeInfo shapeInfo() const override;

  private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
