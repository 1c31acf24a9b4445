#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    // Full size in the node's own axes, before its scale.
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

    ShapeInfo shapeInfo() const override;

  private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
