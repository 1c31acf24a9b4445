#pragma once
// The engine's physics queries and world settings, answered by the current runtime's PhysicsSystem. With no
// physics system the queries find nothing and the settings read their defaults.
//
// Queries see nodes moved since the last step (autoSyncTransforms, on by default), include triggers unless
// told otherwise (queriesHitTriggers), filter by a layer mask, and do not report colliders that already
// overlap a cast's starting shape (nor a convex collider a ray starts inside).

#include <cstdint>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // of the surface hit, pointing back along the query
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The hit collider's rigid body's node when it has one, else the collider's own node.
    Transform* transform = nullptr;
};

namespace Physics {

inline constexpr uint32_t AllLayers = LayerMask::Everything;
inline constexpr uint32_t DefaultRaycastLayers = ~(1u << LayerMask::IgnoreRaycast);
inline constexpr float kInfinity = Mathf::Infinity;

Vector3 gravity();
void SetGravity(Vector3 gravity);
void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
bool GetIgnoreLayerCollision(int layer1, int layer2);
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool value);
bool autoSyncTransforms();
void SetAutoSyncTransforms(bool value);
// Hands nodes moved since the last step to the physics world now.
void SyncTransforms();

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
             uint32_t layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
             uint32_t layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
             uint32_t layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
// Every collider along the ray once, nearest first.
std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                   uint32_t layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                   uint32_t layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
// Fills `results` (cleared first) and answers their count; for per-frame use without allocation.
int RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance = kInfinity,
                    uint32_t layerMask = DefaultRaycastLayers,
                    QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                float maxDistance = kInfinity, uint32_t layerMask = DefaultRaycastLayers,
                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool SphereCast(const Ray& ray, float radius, float maxDistance = kInfinity,
                uint32_t layerMask = DefaultRaycastLayers,
                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                      float maxDistance = kInfinity,
                                      uint32_t layerMask = DefaultRaycastLayers,
                                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction,
             Quaternion orientation = Quaternion::identity(), float maxDistance = kInfinity,
             uint32_t layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
             Quaternion orientation = Quaternion::identity(), float maxDistance = kInfinity,
             uint32_t layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                   Quaternion orientation = Quaternion::identity(),
                                   float maxDistance = kInfinity, uint32_t layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

// Colliders touching or inside the shape, each once.
std::vector<Collider*> OverlapSphere(Vector3 position, float radius, uint32_t layerMask = AllLayers,
                                     QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                  Quaternion orientation = Quaternion::identity(),
                                  uint32_t layerMask = AllLayers,
                                  QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
std::vector<Collider*> OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                      uint32_t layerMask = AllLayers,
                                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
int OverlapSphereNonAlloc(Vector3 position, float radius, std::vector<Collider*>& results,
                          uint32_t layerMask = AllLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& results,
                       Quaternion orientation = Quaternion::identity(), uint32_t layerMask = AllLayers,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool CheckSphere(Vector3 position, float radius, uint32_t layerMask = DefaultRaycastLayers,
                 QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity(),
              uint32_t layerMask = DefaultRaycastLayers,
              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

}  // namespace Physics

}  // namespace engine
