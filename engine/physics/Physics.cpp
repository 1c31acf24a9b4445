/*
 * Answers ray, cast and overlap questions and reads or changes the physics settings, as free
 * functions over the current PhysicsWorld. A query fetches the world through World(), describes
 * its shape and pose in the server's types, asks the server with a filter made from the layer mask
 * and trigger choice, and turns raw hits back into engine objects. The settings use
 * PhysicsWorld::Current() directly, so touching them syncs no nodes. Queries that gather several
 * hits share the world's one hits buffer, so each clears it first and copies its results out
 * before returning.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine::Physics {

namespace {

// The current world with moved nodes handed over, or null.
PhysicsWorld* World() {
    // Each query calls this once, before it builds its filter, so that the server works on
    // up-to-date placements. Callers must handle null, which means that there is no world to ask.
    PhysicsWorld* w = PhysicsWorld::Current();
    if (w) w->SyncForQuery();
    return w;
}

// The sphere's centre is not part of the shape; it comes from the pose passed beside it.
pp::ShapeDesc SphereShape(float radius) {
    pp::ShapeDesc s;
    s.type = pp::ShapeType::Sphere;
    s.radius = radius;
    return s;
}

// Takes half sizes, as the server does: a box 2 wide, 4 high and 6 deep is passed as (1, 2, 3).
pp::ShapeDesc BoxShape(Vector3 halfExtents) {
    pp::ShapeDesc s;
    s.type = pp::ShapeType::Box;
    s.halfExtents = ToServer(halfExtents);
    return s;
}

// The rotation defaults to identity, which is all a sphere needs; boxes and capsules pass their
// own.
pp::Pose At(Vector3 position, Quaternion rotation = Quaternion::identity()) {
    return {ToServer(position), ToServer(rotation)};
}

// Shared by the single-hit sphere and box casts. A null hit asks for a plain yes or no and skips
// the conversion of the result.
bool Cast(const pp::ShapeDesc& shape, const pp::Pose& start, Vector3 direction, RaycastHit* hit,
          float maxDistance, uint32_t layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* w = World();
    // Cleared before the early returns, so that a miss or an absent world never leaves the caller
    // with an older hit.
    if (hit) *hit = {};
    if (!w) return false;
    pp::QueryHit h;
    if (!w->server().ShapeCast(shape, start, ToServer(direction), maxDistance, w->Filter(layerMask, q), &h))
        return false;
    if (hit) w->ToHit(h, *hit);
    return true;
}

// Shared by the sphere and box casts that return every hit. The results keep the order in which
// the server filled the buffer.
std::vector<RaycastHit> CastAll(const pp::ShapeDesc& shape, const pp::Pose& start, Vector3 direction,
                                float maxDistance, uint32_t layerMask, QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    PhysicsWorld* w = World();
    if (!w) return out;
    // The buffer still holds the hits of the previous query, so it is emptied before the server
    // fills it.
    w->hits.clear();
    w->server().ShapeCastAll(shape, start, ToServer(direction), maxDistance, w->Filter(layerMask, q),
                             w->hits);
    out.resize(w->hits.size());
    for (size_t i = 0; i < out.size(); ++i) w->ToHit(w->hits[i], out[i]);
    return out;
}

// Shared by the overlap queries that list colliders. The caller's vector is emptied even when
// there is no world, and its capacity is kept for reuse.
int Overlap(const pp::ShapeDesc& shape, const pp::Pose& pose, uint32_t layerMask, QueryTriggerInteraction q,
            std::vector<Collider*>& out) {
    out.clear();
    PhysicsWorld* w = World();
    if (!w) return 0;
    w->hits.clear();
    w->server().Overlap(shape, pose, w->Filter(layerMask, q), w->hits);
    // A hit whose user data no longer names an attached collider is left out, so the count
    // returned is that of out and may be below that of the raw hits.
    for (const pp::QueryHit& h : w->hits)
        if (Collider* c = w->ColliderOf(h.userData)) out.push_back(c);
    return static_cast<int>(out.size());
}

}  // namespace

// Without a world this answers 9.81 downwards along y, so callers always get a usable vector.
Vector3 gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? FromServer(w->server().gravity()) : Vector3(0, -9.81f, 0);
}

// The value is kept by the server of the current world; with no world the call does nothing and is
// not remembered for a later one.
void SetGravity(Vector3 g) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->server().SetGravity(ToServer(g));
}

// The server stores whether two layers collide, the opposite of ignoring, hence the negation here
// and in GetIgnoreLayerCollision.
void IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->server().SetLayersCollide(layer1, layer2, !ignore);
}

bool GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Without a world no pair counts as ignored.
    return w && !w->server().LayersCollide(layer1, layer2);
}

// The flag lives in the world and is read by its Filter() for queries that pass UseGlobal.
bool queriesHitTriggers() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->queriesHitTriggers : true;
}

void SetQueriesHitTriggers(bool value) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->queriesHitTriggers = value;
}

bool autoSyncTransforms() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->autoSyncTransforms : true;
}

void SetAutoSyncTransforms(bool value) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->autoSyncTransforms = value;
}

// Runs the full sync whatever autoSyncTransforms says, which is how a caller that switched it off
// brings the world up to date.
void SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

// The null last argument tells the server that only the answer is wanted, so no hit is converted.
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
             QueryTriggerInteraction q) {
    PhysicsWorld* w = World();
    return w && w->server().Raycast(ToServer(origin), ToServer(direction), maxDistance,
                                    w->Filter(layerMask, q), nullptr);
}

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
             QueryTriggerInteraction q) {
    // Reset first, so that a false result goes with an empty hit and a null collider.
    hit = {};
    PhysicsWorld* w = World();
    if (!w) return false;
    pp::QueryHit h;
    if (!w->server().Raycast(ToServer(origin), ToServer(direction), maxDistance, w->Filter(layerMask, q), &h))
        return false;
    w->ToHit(h, hit);
    return true;
}

bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, QueryTriggerInteraction q) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, q);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
             QueryTriggerInteraction q) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

// The other all-hits ray queries are built on this one. Clearing and resizing keep the vector's
// capacity, so a caller that passes the same vector each frame stops allocating once it has grown
// enough.
int RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance, uint32_t layerMask,
                    QueryTriggerInteraction q) {
    results.clear();
    PhysicsWorld* w = World();
    if (!w) return 0;
    w->hits.clear();
    w->server().RaycastAll(ToServer(ray.origin), ToServer(ray.direction), maxDistance,
                           w->Filter(layerMask, q), w->hits);
    results.resize(w->hits.size());
    for (size_t i = 0; i < results.size(); ++i) w->ToHit(w->hits[i], results[i]);
    return static_cast<int>(results.size());
}

std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                                   QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    // The returned count is dropped because the vector's size already tells it.
    RaycastNonAlloc(Ray(origin, direction), out, maxDistance, layerMask, q);
    return out;
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                   QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    RaycastNonAlloc(ray, out, maxDistance, layerMask, q);
    return out;
}

// The hit goes to Cast by address, which makes it fill in the details; the overload taking a Ray
// passes null.
bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                uint32_t layerMask, QueryTriggerInteraction q) {
    return Cast(SphereShape(radius), At(origin), direction, &hit, maxDistance, layerMask, q);
}

bool SphereCast(const Ray& ray, float radius, float maxDistance, uint32_t layerMask,
                QueryTriggerInteraction q) {
    return Cast(SphereShape(radius), At(ray.origin), ray.direction, nullptr, maxDistance, layerMask, q);
}

std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                      uint32_t layerMask, QueryTriggerInteraction q) {
    return CastAll(SphereShape(radius), At(origin), direction, maxDistance, layerMask, q);
}

// Here the orientation comes before the distance, while the overload with a hit takes the hit
// first.
bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, Quaternion orientation,
             float maxDistance, uint32_t layerMask, QueryTriggerInteraction q) {
    return Cast(BoxShape(halfExtents), At(center, orientation), direction, nullptr, maxDistance, layerMask,
                q);
}

bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit, Quaternion orientation,
             float maxDistance, uint32_t layerMask, QueryTriggerInteraction q) {
    return Cast(BoxShape(halfExtents), At(center, orientation), direction, &hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                   Quaternion orientation, float maxDistance, uint32_t layerMask,
                                   QueryTriggerInteraction q) {
    return CastAll(BoxShape(halfExtents), At(center, orientation), direction, maxDistance, layerMask, q);
}

std::vector<Collider*> OverlapSphere(Vector3 position, float radius, uint32_t layerMask,
                                     QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    Overlap(SphereShape(radius), At(position), layerMask, q, out);
    return out;
}

std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                  uint32_t layerMask, QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    Overlap(BoxShape(halfExtents), At(center, orientation), layerMask, q, out);
    return out;
}

// Builds an upright capsule, then turns and places it so that its end spheres are centred on the
// two points.
std::vector<Collider*> OverlapCapsule(Vector3 point0, Vector3 point1, float radius, uint32_t layerMask,
                                      QueryTriggerInteraction q) {
    pp::ShapeDesc s;
    s.type = pp::ShapeType::Capsule;
    // Axis 1 is y, matching the up vector that the turn below starts from.
    s.axis = 1;
    s.radius = radius;
    const Vector3 axis = point1 - point0;
    // The height includes both round caps. Points (0, 0, 0) and (0, 2, 0) with radius 0.5 give 2 +
    // 1 = 3, centred at (0, 1, 0).
    s.height = axis.magnitude() + 2.0f * radius;
    // Points closer than about 1e-6 give no usable direction, so the capsule stays upright; its
    // height is then practically twice the radius, which is a sphere.
    const Quaternion turn = axis.sqrMagnitude() > 1e-12f ? Quaternion::FromToRotation(Vector3::up(), axis)
                                                         : Quaternion::identity();
    std::vector<Collider*> out;
    Overlap(s, At((point0 + point1) * 0.5f, turn), layerMask, q, out);
    return out;
}

// Returns the number of colliders now in results, whose earlier contents are dropped.
int OverlapSphereNonAlloc(Vector3 position, float radius, std::vector<Collider*>& results, uint32_t layerMask,
                          QueryTriggerInteraction q) {
    return Overlap(SphereShape(radius), At(position), layerMask, q, results);
}

int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& results,
                       Quaternion orientation, uint32_t layerMask, QueryTriggerInteraction q) {
    return Overlap(BoxShape(halfExtents), At(center, orientation), layerMask, q, results);
}

// Asks only whether anything overlaps, so the shared hits buffer is not touched and no collider is
// looked up.
bool CheckSphere(Vector3 position, float radius, uint32_t layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* w = World();
    return w && w->server().CheckOverlap(SphereShape(radius), At(position), w->Filter(layerMask, q));
}

bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, uint32_t layerMask,
              QueryTriggerInteraction q) {
    PhysicsWorld* w = World();
    return w &&
           w->server().CheckOverlap(BoxShape(halfExtents), At(center, orientation), w->Filter(layerMask, q));
}

}  // namespace engine::Physics
