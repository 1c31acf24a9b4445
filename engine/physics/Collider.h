#pragma once
// Base of the colliders. A collider joins the physics world when it becomes enabled on an active object
// and leaves it when disabled, deactivated or destroyed; so a pooled object that is switched off is gone
// from contacts and queries, and comes back afresh when switched on. It belongs to the nearest rigid body
// on its object or above it; without one it is static.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class Mesh;
class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    const PhysicMaterial& material() const { return material_; }
    void SetMaterial(const PhysicMaterial& material);

    // The rigid body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-axis box around the collider; empty while it is not in the world.
    Bounds bounds() const;
    // The point of the collider nearest to `position`; `position` itself when inside or not in the world.
    Vector3 ClosestPoint(Vector3 position) const;

    // Lifecycle: joining and leaving the world. Final so that no subclass can skip it.
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

    // The shape in the collider's own frame, before the node's scale.
    struct ShapeInfo {
        enum class Kind { Box, Sphere, Capsule, Mesh } kind = Kind::Box;
        Vector3 center;
        Vector3 size{1, 1, 1};
        float radius = 0.5f;
        float height = 2.0f;
        int direction = 1;
        const Mesh* mesh = nullptr;
        bool convex = false;
    };
    virtual ShapeInfo shapeInfo() const = 0;

  protected:
    Collider() = default;
    // A copy (by Instantiate) has the settings, not the place in the world.
    Collider(const Collider& other)
        : Behaviour(other), isTrigger_(other.isTrigger_), material_(other.material_) {}
    // Subclasses call this when a size, centre or mesh changed.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    PhysicMaterial material_;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
};

}  // namespace engine
