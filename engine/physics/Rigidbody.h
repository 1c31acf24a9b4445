#pragma once
// A rigid body: dynamic (gravity, forces, pushed by others) or kinematic (moved by the game, pushes dynamic
// bodies, is never pushed). It joins the world when enabled on an active object, with its node's placement
// and zero velocity, and carries every collider on its object and below it that has no nearer body.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// The engine's constraint flags; combine with |. Position locks hold world axes, rotation locks the body's
// own axes (a turned car still pitches about its own side axis).
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 2;
inline constexpr int FreezePositionY = 4;
inline constexpr int FreezePositionZ = 8;
inline constexpr int FreezeRotationX = 16;
inline constexpr int FreezeRotationY = 32;
inline constexpr int FreezeRotationZ = 64;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

class Rigidbody final : public Behaviour {
  public:
    Rigidbody() = default;
    // A copy (by Instantiate) has the settings, not the place in the world.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // Values below 1e-7 are raised to it.
    void SetMass(float mass);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    int constraints() const { return constraints_; }
    void SetConstraints(int flags);
    bool freezeRotation() const {
        return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
    }
    void SetFreezeRotation(bool value);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);

    // Zero while the body is not in the world. A kinematic body reports the motion of its last step.
    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    // Radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);

    // The body's placement; a node moved since the last step counts as the body's placement.
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports the body and its node at once.
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    // Kinematic: moves there during the next step, pushing what is in the way. Dynamic: placed there at the
    // next step, after the node's own changes are taken over.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // Impulses and velocity changes act at once; forces and accelerations over the next step.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    Vector3 worldCenterOfMass() const;
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

  private:
    friend class PhysicsWorld;
    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = RigidbodyConstraints::None;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;

    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
};

}  // namespace engine
