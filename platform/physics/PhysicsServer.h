#pragma once
// The rigid-body world behind a narrow interface. Bodies carry colliders; the caller advances the world one
// fixed step per call (no sub-steps, no interpolation, so equal inputs give equal runs), then reads back
// poses, the step's contact pairs and query results. No physics library type appears here.
//
// Rules the engine's game code relies on:
// - Collision pairs need at least one dynamic body; trigger pairs need a trigger and at least one body that
//   is not static (kinematic counts). Colliders of one body never meet each other.
// - Layers 0..31 and a symmetric 32 x 32 matrix decide which colliders meet; queries filter by a layer mask.
// - A kinematic move (MoveKinematic) is carried out during the next step, with contacts; SetPose teleports.
// - Each step reports every touching pair as Enter (first step), Stay (every later step) or Exit (the step
//   after it stopped touching). Removing a collider drops its pairs without an Exit.
// - Casts do not report colliders that already overlap the cast shape at its start; neither does a ray
//   starting inside a convex collider.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform::physics {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
};

struct Pose {
    Vec3 position;
    Quat rotation;
};

struct Aabb {
    Vec3 min;
    Vec3 max;
};

// Handles answer "invalid" once their body or collider is gone; a zero generation is never issued.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(BodyId a, BodyId b) = default;
};

struct ColliderId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(ColliderId a, ColliderId b) = default;
};

enum class BodyType : uint8_t { Static, Kinematic, Dynamic };

// Axis locks: linear ones in world axes, angular ones in the body's own axes (a turned car still pitches
// about its own side axis).
namespace Lock {
inline constexpr uint8_t LinearX = 1 << 0;
inline constexpr uint8_t LinearY = 1 << 1;
inline constexpr uint8_t LinearZ = 1 << 2;
inline constexpr uint8_t AngularX = 1 << 3;
inline constexpr uint8_t AngularY = 1 << 4;
inline constexpr uint8_t AngularZ = 1 << 5;
}  // namespace Lock

struct BodyDesc {
    BodyType type = BodyType::Static;
    Pose pose;
    float mass = 1.0f;
    bool useGravity = true;
    uint8_t locks = 0;
    // Drag as the engine defines it: each step scales the velocity by 1 / (1 + drag * dt).
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    uint64_t userData = 0;
};

enum class ShapeType : uint8_t { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };

// Sizes are final (already scaled). Mesh data is copied when the shape is built.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                 // sphere, capsule
    float height = 2.0f;                 // capsule, end to end, caps included
    int axis = 1;                        // capsule: 0 x, 1 y, 2 z
    std::span<const Vec3> vertices;      // meshes
    std::span<const uint32_t> indices;   // triangle mesh: three per triangle
};

struct Material {
    float friction = 0.6f;
    float restitution = 0.0f;
};

struct ColliderDesc {
    ShapeDesc shape;
    Pose local;  // relative to the body
    bool isTrigger = false;
    int layer = 0;
    Material material;
    uint64_t userData = 0;
};

enum class ForceMode : uint8_t { Force, Acceleration, Impulse, VelocityChange };

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

struct ContactPair {
    ColliderId a, b;  // a has the lower index
    uint64_t userA = 0, userB = 0;
    ContactPhase phase = ContactPhase::Enter;
    bool trigger = false;
    uint32_t firstPoint = 0, pointCount = 0;  // into contactPoints(); none for triggers and exits
    Vec3 relativeVelocity;                    // body b's velocity minus body a's, as they met this step
};

struct ContactPoint {
    Vec3 point;
    Vec3 normal;  // from b towards a
    float separation = 0;
};

struct QueryFilter {
    uint32_t layerMask = 0xFFFFFFFFu;
    bool includeTriggers = true;
};

struct QueryHit {
    ColliderId collider;
    uint64_t userData = 0;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

class PhysicsServer {
  public:
    virtual ~PhysicsServer() = default;

    virtual void SetGravity(Vec3 gravity) = 0;
    virtual Vec3 gravity() const = 0;
    virtual void SetLayersCollide(int layerA, int layerB, bool collide) = 0;
    virtual bool LayersCollide(int layerA, int layerB) const = 0;

    // One fixed step of dt seconds, then the contact pairs of this step.
    virtual void Step(float dt) = 0;
    virtual std::span<const ContactPair> contactPairs() const = 0;
    virtual std::span<const ContactPoint> contactPoints() const = 0;

    virtual BodyId CreateBody(const BodyDesc& desc) = 0;
    // Also removes the body's colliders.
    virtual void DestroyBody(BodyId body) = 0;
    virtual bool IsValid(BodyId body) const = 0;
    virtual BodyType type(BodyId body) const = 0;
    virtual void SetType(BodyId body, BodyType type) = 0;
    virtual void SetMass(BodyId body, float mass) = 0;
    virtual void SetUseGravity(BodyId body, bool useGravity) = 0;
    virtual void SetLocks(BodyId body, uint8_t locks) = 0;
    virtual void SetDrag(BodyId body, float linearDrag, float angularDrag) = 0;

    virtual Pose pose(BodyId body) const = 0;
    virtual Vec3 position(BodyId body) const = 0;  // the position part of pose(), cheaper
    // Teleport: no sweep, no push, and a kinematic body gets no velocity from it.
    virtual void SetPose(BodyId body, const Pose& pose) = 0;
    virtual void SetPosition(BodyId body, Vec3 position) = 0;  // keeps the rotation
    // Kinematic bodies move there during the next step and push dynamic ones; others teleport.
    virtual void MoveKinematic(BodyId body, const Pose& target) = 0;
    virtual void MoveKinematic(BodyId body, Vec3 position) = 0;  // keeps the rotation
    virtual Vec3 linearVelocity(BodyId body) const = 0;
    virtual Vec3 angularVelocity(BodyId body) const = 0;
    virtual void SetLinearVelocity(BodyId body, Vec3 velocity) = 0;
    virtual void SetAngularVelocity(BodyId body, Vec3 velocity) = 0;
    // Impulses and velocity changes act at once; forces and accelerations during the next step.
    virtual void AddForce(BodyId body, Vec3 force, ForceMode mode) = 0;
    virtual void AddTorque(BodyId body, Vec3 torque, ForceMode mode) = 0;
    virtual Vec3 worldCenterOfMass(BodyId body) const = 0;

    virtual ColliderId AddCollider(BodyId body, const ColliderDesc& desc) = 0;
    virtual void RemoveCollider(ColliderId collider) = 0;
    virtual bool IsValid(ColliderId collider) const = 0;
    virtual BodyId body(ColliderId collider) const = 0;
    virtual void SetShape(ColliderId collider, const ShapeDesc& shape) = 0;
    virtual void SetLocalPose(ColliderId collider, const Pose& local) = 0;
    virtual void SetTrigger(ColliderId collider, bool isTrigger) = 0;
    virtual void SetLayer(ColliderId collider, int layer) = 0;
    virtual void SetMaterial(ColliderId collider, const Material& material) = 0;
    // World-axis box around the collider.
    virtual Aabb bounds(ColliderId collider) const = 0;
    // The point of the collider nearest to `point`; the point itself when it lies inside.
    virtual Vec3 ClosestPoint(ColliderId collider, Vec3 point) const = 0;

    // Queries. Results are appended to `out` (sorted: casts by distance, overlaps by collider index).
    // Cast directions need not be normalised; a zero direction finds nothing.
    virtual bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter,
                         QueryHit* hit) = 0;
    virtual void RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter,
                            std::vector<QueryHit>& out) = 0;
    virtual bool ShapeCast(const ShapeDesc& shape, const Pose& start, Vec3 direction, float maxDistance,
                           const QueryFilter& filter, QueryHit* hit) = 0;
    virtual void ShapeCastAll(const ShapeDesc& shape, const Pose& start, Vec3 direction, float maxDistance,
                              const QueryFilter& filter, std::vector<QueryHit>& out) = 0;
    virtual void Overlap(const ShapeDesc& shape, const Pose& pose, const QueryFilter& filter,
                         std::vector<QueryHit>& out) = 0;
    virtual bool CheckOverlap(const ShapeDesc& shape, const Pose& pose, const QueryFilter& filter) = 0;
};

// The Bullet world; it needs no display or device, so it serves the game, the tests and the bot alike.
std::unique_ptr<PhysicsServer> CreateBulletPhysicsServer();

}  // namespace platform::physics
