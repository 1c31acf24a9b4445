/*
 * Keeps rigid bodies and their colliders in a Bullet dynamics world behind handles that resolve,
 * by index and generation, to reusable records. A body is one main Bullet object holding its solid
 * colliders, plus a separate follower object for a trigger or an unhulled triangle mesh, placed
 * anew from the body's pose. Edits that change what the world contains mark the body dirty, and
 * the next flush rebuilds its objects. Step flushes first, then carries out kinematic moves,
 * refreshes bounds, advances Bullet once and merges its manifolds with the previous step's sorted
 * pairs into Enter, Stay and Exit.
 */
#include "platform/physics/bullet/BulletPhysicsServer.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/physics/bullet/BulletBlockPool.h"

namespace platform::physics {

namespace {

// userIndex3 of the Bullet objects this server made: a body's main object or one of its followers.
constexpr int kMainTag = 0x5A4D;
// A follower is a massless Bullet body of its own for one collider that cannot be part of the main
// object: a trigger, or a triangle mesh not built as a hull. ColliderOf and QueryAccepts tell the
// two kinds apart by these tags.
constexpr int kFollowerTag = 0x5A46;
// Solid pairs count as touching up to this gap, as the engine's contact offset does; triggers need overlap.
constexpr btScalar kContactOffset = 0.02f;
// Bullet takes a mass of zero to mean an immovable body, so dynamic masses are raised to at least
// this. AddForce uses the same floor, so an acceleration comes out right for tiny masses too.
constexpr float kMinMass = 1e-4f;
// Bullet bodies need a shape even when they have no solid collider; this small sphere stands in.
// Such a body enters the world with no layer bits, so the broadphase filter pairs it with nothing
// and QueryAccepts turns it down.
constexpr btScalar kPhantomRadius = 0.05f;

btVector3 Bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 ToVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
bool Finite(const Pose& p) {
    return Finite(p.position) && Finite(p.rotation);
}

// Callers may pass quaternions that are not unit length, so they are normalised here. One of
// nearly zero length, such as (0, 0, 0, 0), has no direction to keep and becomes the identity
// instead of dividing by zero.
btQuaternion Bt(Quat q) {
    btQuaternion r(q.x, q.y, q.z, q.w);
    const btScalar len = r.length();
    return len > btScalar(1e-6) ? r / len : btQuaternion::getIdentity();
}
Quat ToQuat(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
btTransform Bt(const Pose& p) {
    return btTransform(Bt(p.rotation), Bt(p.position));
}

// Takes the absolute value of w because q and -q are the same rotation. The threshold lets through
// turns of up to about 0.16 degrees, which Rebuild and SetLocalPose treat as no turn at all.
bool IsUnturned(Quat q) {
    const btQuaternion r = Bt(q);
    return std::fabs(r.w()) > btScalar(1.0 - 1e-6);
}

// Engine drag scales the velocity by 1 / (1 + drag * dt) per step; Bullet scales it by (1 - d)^dt.
btScalar BulletDamping(float drag, float dt) {
    // Solving (1 - d)^dt = 1 / (1 + drag * dt) for d gives the expression below. With drag 1 and
    // dt 0.02 the step factor is 1 / 1.02 = 0.980, d is 1 - 0.980^50 = 0.628, and Bullet's
    // 0.372^0.02 is 0.980 again. Written as negated comparisons, the test also sends NaN to zero
    // damping.
    if (!(drag > 0) || !(dt > 0)) return 0;
    return btScalar(1.0 - std::pow(1.0 / (1.0 + double(drag) * dt), 1.0 / dt));
}

float Volume(const ShapeDesc& s) {
    constexpr float pi = 3.14159265f;
    switch (s.type) {
        case ShapeType::Box:
            return 8.0f * std::fabs(s.halfExtents.x * s.halfExtents.y * s.halfExtents.z);
        case ShapeType::Sphere:
            return 4.0f / 3.0f * pi * s.radius * s.radius * s.radius;
        case ShapeType::Capsule: {
            const float cylinder = std::max(0.0f, s.height - 2.0f * s.radius);
            return pi * s.radius * s.radius * cylinder + 4.0f / 3.0f * pi * s.radius * s.radius * s.radius;
        }
        case ShapeType::ConvexMesh:
        case ShapeType::TriangleMesh: {
            if (s.vertices.empty()) return 0;
            Vec3 lo = s.vertices[0], hi = s.vertices[0];
            for (Vec3 v : s.vertices) {
                lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
                hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
            }
            return (hi.x - lo.x) * (hi.y - lo.y) * (hi.z - lo.z);
        }
    }
    return 0;
}

const BulletPhysicsServer* ServerOf(const btCollisionShape* s) {
    return static_cast<const BulletPhysicsServer*>(s->getUserPointer());
}

// Children of a compound body may sit on different layers; Bullet asks per child pair.
bool CompoundChildPairFilter(const btCollisionShape* a, const btCollisionShape* b) {
    const BulletPhysicsServer* server = ServerOf(a) ? ServerOf(a) : ServerOf(b);
    return server ? server->ShapesMayMeet(a, b) : true;
}

// The engine combines friction and bounce of the two colliders by their average, per collider even when
// several share one body.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    // The callback is a plain function shared by the whole process, so the server is found through
    // the user pointer of either object. Without a server, or without a material on both sides,
    // the values Bullet has already put in the point stay. Frictions of 0.6 and 0.2 give 0.4.
    auto server = static_cast<const BulletPhysicsServer*>(w0->getCollisionObject()->getUserPointer());
    if (!server) server = static_cast<const BulletPhysicsServer*>(w1->getCollisionObject()->getUserPointer());
    if (!server) return false;
    const Material* m0 = server->MaterialOf(w0);
    const Material* m1 = server->MaterialOf(w1);
    if (m0 && m1) {
        cp.m_combinedFriction = btScalar(0.5f * (m0->friction + m1->friction));
        cp.m_combinedRestitution = btScalar(0.5f * (m0->restitution + m1->restitution));
    }
    return false;
}

// Bullet's pair cache keeps a bare pointer to this filter, which is why the server owns it in
// filter_. The decision itself is left to ProxiesMayMeet, which needs the server's layer matrix.
class LayerFilter final : public btOverlapFilterCallback {
  public:
    explicit LayerFilter(const BulletPhysicsServer* server) : server_(server) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return server_->ProxiesMayMeet(p0, p1);
    }

  private:
    const BulletPhysicsServer* server_;
};

// Hands out the slot released last, or appends a new one. Appending can move the whole vector, so
// references to records must be taken after this call. A reused slot still holds its old contents,
// and the caller resets it.
template <class Rec>
uint32_t Allocate(std::vector<Rec>& records, std::vector<uint32_t>& freeList) {
    if (!freeList.empty()) {
        const uint32_t index = freeList.back();
        freeList.pop_back();
        return index;
    }
    records.emplace_back();
    return static_cast<uint32_t>(records.size() - 1);
}

// Raising the generation makes handles to the old occupant fail in Find. Zero marks an invalid
// handle, so a counter that wraps from 0xFFFFFFFF goes on at 1. Releasing a slot twice would list
// it twice and give it to two owners.
template <class Rec>
void Release(Rec& rec, uint32_t index, std::vector<uint32_t>& freeList) {
    rec.alive = false;
    if (++rec.generation == 0) rec.generation = 1;
    freeList.push_back(index);
}

}  // namespace

std::unique_ptr<PhysicsServer> CreateBulletPhysicsServer() {
    UseBulletBlockPool();  // in place since the program started; this keeps the pool linked in
    return std::make_unique<BulletPhysicsServer>();
}

// The parts are built in the order they depend on one another, since the world receives bare
// pointers to the other four. The destructor takes them down the other way round.
BulletPhysicsServer::BulletPhysicsServer() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<World>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Static bodies sleep and are moved only through this server, which refreshes their bounds itself.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<LayerFilter>(this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // These two callbacks are globals in Bullet, not settings of one world. The functions look up
    // their server from the user pointers on shapes and objects, so several servers can share
    // them.
    gCompoundChildShapePairCallback = &CompoundChildPairFilter;
    gContactAddedCallback = &CombineMaterials;
    layerMatrix_.fill(0xFFFFFFFFu);
    pairs_.reserve(256);
    points_.reserve(1024);
    previous_.reserve(256);
    current_.reserve(256);
    currentPoints_.reserve(1024);
}

// Bullet's world does not own the bodies added to it, so the ones still inside must leave before
// their records are cleared. The world goes next, ahead of the solver, broadphase, dispatcher and
// configuration that it points to.
BulletPhysicsServer::~BulletPhysicsServer() {
    for (ColliderRec& c : colliders_)
        if (c.follower && c.followerInWorld) world_->removeRigidBody(c.follower.get());
    for (BodyRec& b : bodies_)
        if (b.main && b.mainInWorld) world_->removeRigidBody(b.main.get());
    colliders_.clear();
    bodies_.clear();
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

// ---- world ----

void BulletPhysicsServer::SetGravity(Vec3 g) {
    if (!Finite(g)) return;
    world_->setGravity(Bt(g));
    // Each Bullet body carries its own gravity, so the new value has to reach the existing dynamic
    // bodies. ApplyGravity also keeps it at zero for those that have gravity switched off.
    for (uint32_t i : dynamic_) ApplyGravity(bodies_[i]);
}

Vec3 BulletPhysicsServer::gravity() const {
    return ToVec(world_->getGravity());
}

void BulletPhysicsServer::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // Both rows are written to keep the matrix symmetric, so comparing row a before and after is
    // enough to notice a change. A call that changes nothing then costs no rebuild of the bodies.
    const uint32_t before = layerMatrix_[a];
    if (collide) {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    }
    if (layerMatrix_[a] != before) RefreshAllFiltering();
}

bool BulletPhysicsServer::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (layerMatrix_[a] >> b) & 1u;
}

void BulletPhysicsServer::RefreshAllFiltering() {
    // Bullet only filters pairs when they start to overlap, so every object goes out and back in.
    for (uint32_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i].alive) MarkDirty(i);
}

// Each object's broadphase proxy carries what the filter needs, so that it reads no records: the group
// holds its layer bits, the mask its body index, body type and trigger flag (see FilterMask).
bool BulletPhysicsServer::ProxiesMayMeet(const btBroadphaseProxy* a, const btBroadphaseProxy* b) const {
    // The layout comes from FilterMask: bits 0 and 1 hold the body type, bit 2 the trigger flag
    // and the bits from 8 up the body index. Equal upper parts therefore mean a main object and
    // its own follower, or two followers of one body.
    const uint32_t ma = static_cast<uint32_t>(a->m_collisionFilterMask);
    const uint32_t mb = static_cast<uint32_t>(b->m_collisionFilterMask);
    if ((ma >> 8) == (mb >> 8)) return false;  // one body never meets itself
    const uint32_t layersA = static_cast<uint32_t>(a->m_collisionFilterGroup);
    const uint32_t layersB = static_cast<uint32_t>(b->m_collisionFilterGroup);
    bool meet = false;
    // A main object may carry the layers of several colliders. The loop takes the set bits of
    // layersA one by one, as bits &= bits - 1 clears the lowest, and stops at the first layer that
    // meets something in layersB. This can admit a pair whose touching children may not meet;
    // ShapesMayMeet and CollectContacts check again per collider.
    for (uint32_t bits = layersA; bits && !meet; bits &= bits - 1)
        meet = (layerMatrix_[std::countr_zero(bits)] & layersB) != 0;
    if (!meet) return false;
    const uint32_t ta = ma & 3u, tb = mb & 3u;
    // With a trigger on either side it is enough that one body is not static, so a kinematic body
    // sets off a static trigger. Solid pairs need a dynamic body.
    if ((ma | mb) & 4u) return ta != uint32_t(BodyType::Static) || tb != uint32_t(BodyType::Static);
    return ta == uint32_t(BodyType::Dynamic) || tb == uint32_t(BodyType::Dynamic);
}

// Packs the body's identity and kind for ProxiesMayMeet. Body 5, kinematic, with a trigger gives 5
// * 256 + 4 + 1 = 1285. The index has 24 bits to itself. The value is fixed when an object is
// added to the world, so a change of type or trigger flag needs it to be added again.
int BulletPhysicsServer::FilterMask(uint32_t body, BodyType type, bool trigger) {
    return static_cast<int>((body << 8) | (trigger ? 4u : 0u) | static_cast<uint32_t>(type));
}

bool BulletPhysicsServer::ShapesMayMeet(const btCollisionShape* a, const btCollisionShape* b) const {
    if (a->getUserPointer() != this || b->getUserPointer() != this) return true;
    const int ia = a->getUserIndex(), ib = b->getUserIndex();
    // A compound has index -1, because it stands for several colliders. Answering true lets Bullet
    // go on to the children, whose shapes do carry a collider index.
    if (ia < 0 || ib < 0) return true;
    return LayersCollide(colliders_[ia].layer, colliders_[ib].layer);
}

const Material* BulletPhysicsServer::MaterialOf(const btCollisionObjectWrapper* w) const {
    // The shape in the wrapper is tried first, since for a compound it is the child and so names
    // the exact collider. For a mesh Bullet passes a temporary triangle that carries no user data;
    // the lookup then falls back on the collider index of the object itself.
    const btCollisionShape* shape = w->getCollisionShape();
    if (shape->getUserPointer() == this && shape->getUserIndex() >= 0)
        return &colliders_[shape->getUserIndex()].material;
    const btCollisionObject* o = w->getCollisionObject();
    if (o->getUserPointer() == this && o->getUserIndex2() >= 0)
        return &colliders_[o->getUserIndex2()].material;
    return nullptr;
}

// Turns a contact's object and child index into a collider index, or -1. Followers and main
// objects with a single shape name their collider in user index 2. For a compound the child index
// counts through b.solids, because Rebuild adds the children in that order: with solids 4 and 9,
// child 1 is collider 9.
int BulletPhysicsServer::ColliderOf(const btCollisionObject* o, int childIndex) const {
    if (o->getUserPointer() != this) return -1;
    if (o->getUserIndex3() == kFollowerTag) return o->getUserIndex2();
    if (o->getUserIndex3() != kMainTag) return -1;
    if (o->getUserIndex2() >= 0) return o->getUserIndex2();
    const BodyRec& b = bodies_[o->getUserIndex()];
    if (childIndex < 0 || childIndex >= static_cast<int>(b.solids.size())) return -1;
    return static_cast<int>(b.solids[childIndex]);
}

bool BulletPhysicsServer::QueryAccepts(const btCollisionObject* o, const QueryFilter& filter) const {
    if (o->getUserPointer() != this) return false;
    if (o->getUserIndex3() == kFollowerTag) return QueryAcceptsCollider(o->getUserIndex2(), filter);
    // For a main object this is only a first sieve: it passes when one of the solid colliders is
    // on a wanted layer. Which collider was hit, and whether its own layer is wanted, is for
    // QueryAcceptsCollider to decide.
    return (bodies_[o->getUserIndex()].solidLayers & filter.layerMask) != 0;
}

bool BulletPhysicsServer::QueryAcceptsCollider(int collider, const QueryFilter& filter) const {
    const ColliderRec& c = colliders_[collider];
    return ((filter.layerMask >> c.layer) & 1u) && (!c.isTrigger || filter.includeTriggers);
}

// ---- records ----

BulletPhysicsServer::BodyRec* BulletPhysicsServer::Find(BodyId id) {
    // A handle is good only while its slot is in use by the same occupant; after a slot is reused,
    // the generations differ. The pointer returned lasts only until a record is added to the
    // vector.
    if (id.index >= bodies_.size()) return nullptr;
    BodyRec& b = bodies_[id.index];
    return b.alive && b.generation == id.generation ? &b : nullptr;
}
const BulletPhysicsServer::BodyRec* BulletPhysicsServer::Find(BodyId id) const {
    return const_cast<BulletPhysicsServer*>(this)->Find(id);
}
BulletPhysicsServer::ColliderRec* BulletPhysicsServer::Find(ColliderId id) {
    if (id.index >= colliders_.size()) return nullptr;
    ColliderRec& c = colliders_[id.index];
    return c.alive && c.generation == id.generation ? &c : nullptr;
}
const BulletPhysicsServer::ColliderRec* BulletPhysicsServer::Find(ColliderId id) const {
    return const_cast<BulletPhysicsServer*>(this)->Find(id);
}

// Bullet places an object by its centre of mass, while the interface speaks of the body's origin.
// With com at (0, 1, 0) and an unturned main object at (0, 5, 0), the body's origin is (0, 4, 0).
// MainTransform goes the opposite way.
btVector3 BulletPhysicsServer::BodyOrigin(const BodyRec& b, const btTransform& main) {
    // Most bodies have their centre of mass at their origin, and skip the turn of the offset.
    if (b.com.isZero()) return main.getOrigin();
    return main.getOrigin() - main.getBasis() * b.com;
}

btTransform BulletPhysicsServer::BodyTransform(const BodyRec& b) const {
    const btTransform& t = b.main->getWorldTransform();
    return btTransform(t.getBasis(), BodyOrigin(b, t));
}

// Objects are often moved without being turned, so the last rotation is remembered as given,
// normalised and as a matrix. The same four numbers again skip both the normalising and the
// matrix. Callers have already refused poses that are not finite.
btTransform BulletPhysicsServer::Placement(const BodyRec& b, const Pose& pose) {
    const Quat q = pose.rotation;
    BodyRec::RotationMemo& m = b.memo;
    if (q.x != m.given.x || q.y != m.given.y || q.z != m.given.z || q.w != m.given.w) {
        m.given = q;
        m.rotation = Bt(q);
        m.basis.setRotation(m.rotation);
    }
    return btTransform(m.basis, Bt(pose.position));
}

// While the object still has the matrix that Placement made, the quaternion that went into it
// comes back, normalised, without a round trip through the matrix that could change its sign or
// last digits. Once the simulation has turned the body, the memo is worked out afresh.
Quat BulletPhysicsServer::RotationOf(const BodyRec& b, const btMatrix3x3& basis) {
    BodyRec::RotationMemo& m = b.memo;
    if (!(basis == m.basis)) {
        basis.getRotation(m.rotation);
        m.given = ToQuat(m.rotation);
        m.basis = basis;
    }
    return ToQuat(m.rotation);
}

btTransform BulletPhysicsServer::MainTransform(const BodyRec& b, const btTransform& bodyPose) {
    // Most bodies have their centre of mass at their origin: then the main object stands just there.
    if (b.com.isZero()) return bodyPose;
    return btTransform(bodyPose.getBasis(), bodyPose.getOrigin() + bodyPose.getBasis() * b.com);
}

btTransform BulletPhysicsServer::ColliderTransform(const ColliderRec& c) const {
    return BodyTransform(bodies_[c.body]) * Bt(c.local);
}

// Static stands for being in neither list. CreateBody therefore passes it as the old type and
// DestroyBody as the new one, and the lists hold exactly the bodies that Step has to visit.
void BulletPhysicsServer::UpdateMovingLists(uint32_t body, BodyType oldType, BodyType newType) {
    auto erase = [body](std::vector<uint32_t>& list) {
        list.erase(std::remove(list.begin(), list.end(), body), list.end());
    };
    if (oldType == BodyType::Kinematic) erase(kinematic_);
    if (oldType == BodyType::Dynamic) erase(dynamic_);
    if (newType == BodyType::Kinematic) kinematic_.push_back(body);
    if (newType == BodyType::Dynamic) dynamic_.push_back(body);
}

// The flag keeps a body from being queued twice, however many edits it gets before the flush.
// Several changes between two steps thus cost one rebuild.
void BulletPhysicsServer::MarkDirty(uint32_t body) {
    BodyRec& b = bodies_[body];
    if (b.dirty) return;
    b.dirty = true;
    dirty_.push_back(body);
}

void BulletPhysicsServer::FlushDirty() {
    // Rebuild may not add entries, but index rather than iterate in case it ever does.
    for (size_t i = 0; i < dirty_.size(); ++i) {
        const uint32_t body = dirty_[i];
        // The list may name a body destroyed since, or the same slot twice when it was reused and
        // marked again. The first is skipped as dead, and the second visit finds the flag already
        // cleared by Rebuild.
        if (bodies_[body].alive && bodies_[body].dirty) Rebuild(body);
    }
    dirty_.clear();
}

// Taking the object out leaves it and its transform alive, so pose() goes on working while it
// waits for a rebuild. A second call does nothing, which lets callers detach without checking.
void BulletPhysicsServer::DetachMain(BodyRec& b) {
    if (!b.mainInWorld) return;
    world_->removeRigidBody(b.main.get());
    b.mainInWorld = false;
}

void BulletPhysicsServer::RemoveFollower(ColliderRec& c) {
    if (!c.followerInWorld) return;
    world_->removeRigidBody(c.follower.get());
    c.followerInWorld = false;
}

void BulletPhysicsServer::PlaceFollowers(BodyRec& b, const btTransform& bodyPose, bool teleport) {
    bool placed = false;
    for (uint32_t ci : b.colliders) {
        ColliderRec& c = colliders_[ci];
        if (!c.followerInWorld) continue;
        const btTransform t = bodyPose * Bt(c.local);
        c.follower->setWorldTransform(t);
        // Bullet works out a kinematic object's velocity from its interpolation transform to its
        // current one. Setting both leaves no distance between them, so a teleport pushes nothing;
        // leaving the first alone makes the move count as motion.
        if (teleport) c.follower->setInterpolationWorldTransform(t);
        placed = true;
    }
    if (placed) NotePlaced(b);
}

// The index comes from the record's place in the vector, so b must be an element of bodies_ and
// not a copy. The flag keeps the list to one entry per body however often it is moved.
void BulletPhysicsServer::NotePlaced(BodyRec& b) {
    if (b.boundsPending) return;
    b.boundsPending = true;
    placed_.push_back(static_cast<uint32_t>(&b - bodies_.data()));
}

void BulletPhysicsServer::RefreshPlacedBounds(bool leaveToStep) {
    // The step works out the bounds of every awake object that moved: only sleeping ones need it here.
    auto refresh = [&](btRigidBody* o) {
        auto* bounded = static_cast<BoundedBody*>(o);
        // Bullet raises an object's revision when its transform is set, so an equal number means
        // the stored bounds already belong to the present transform.
        if (bounded->boundsRevision == o->getUpdateRevisionInternal()) return;
        if (!(leaveToStep && o->isActive())) world_->Refresh(o);
    };
    // A body destroyed since it was listed is skipped; one made anew in its slot is simply looked at.
    for (const uint32_t index : placed_) {
        BodyRec& b = bodies_[index];
        if (!b.alive || !b.boundsPending) continue;
        b.boundsPending = false;
        if (b.mainInWorld) refresh(b.main.get());
        for (uint32_t ci : b.colliders)
            if (colliders_[ci].followerInWorld) refresh(colliders_[ci].follower.get());
    }
    placed_.clear();
}

// Takes the pose of the body's origin, not of the main object, and keeps the followers in step.
// Bounds are only noted as out of date here; RefreshPlacedBounds brings them up to date later,
// once for several moves.
void BulletPhysicsServer::PlaceBody(BodyRec& b, const btTransform& bodyPose, bool teleport) {
    const btTransform t = MainTransform(b, bodyPose);
    if (b.type == BodyType::Dynamic) {
        // Also turns the inertia with the body, which keeps the rotation locks in the body's own axes.
        b.main->setCenterOfMassTransform(t);
    } else {
        b.main->setWorldTransform(t);
        if (teleport) b.main->setInterpolationWorldTransform(t);
    }
    if (b.mainInWorld) NotePlaced(b);
    PlaceFollowers(b, bodyPose, teleport);
}

// Besides setting gravity, the flag stops Bullet from handing the world's gravity to a body that
// should have none, for instance when it is added to the world.
void BulletPhysicsServer::ApplyGravity(BodyRec& b) {
    const bool on = b.type == BodyType::Dynamic && b.useGravity;
    // Gyroscopic terms stay off: they fight locked axes and the engine does not model them either.
    b.main->setFlags(on ? 0 : BT_DISABLE_WORLD_GRAVITY);
    b.main->setGravity(on ? world_->getGravity() : btVector3(0, 0, 0));
}

void BulletPhysicsServer::ApplyDamping(BodyRec& b) {
    // Damping depends on the step length, which is unknown until a step has been taken, so 0.02
    // seconds is assumed until then. Step applies damping again whenever its dt differs from the
    // remembered one.
    const float dt = dragStep_ > 0 ? dragStep_ : 0.02f;
    b.main->setDamping(BulletDamping(b.linearDrag, dt), BulletDamping(b.angularDrag, dt));
}

// Removes the spin about locked axes. These belong to the body, so the velocity is turned into the
// body's axes, cut there and turned back. For a body turned 90 degrees about z with AngularX
// locked, the body's x axis is the world's y axis, and it is the spin about world y that goes.
btVector3 BulletPhysicsServer::ProjectAngular(const BodyRec& b, const btVector3& w) const {
    if (!(b.locks & (Lock::AngularX | Lock::AngularY | Lock::AngularZ))) return w;
    const btMatrix3x3& basis = b.main->getWorldTransform().getBasis();
    btVector3 local = basis.transpose() * w;
    if (b.locks & Lock::AngularX) local.setX(0);
    if (b.locks & Lock::AngularY) local.setY(0);
    if (b.locks & Lock::AngularZ) local.setZ(0);
    return basis * local;
}

// Brings the main object into line with the record's type, mass and locks. Inertia is read from
// the collision shape and b.solids, so Rebuild must have set both before calling this. Static and
// kinematic bodies lose their velocity here; dynamic ones keep what the locks allow.
void BulletPhysicsServer::ApplyMassAndType(BodyRec& b) {
    btRigidBody* rb = b.main.get();
    int flags = rb->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    const btVector3 zero(0, 0, 0);
    if (b.type == BodyType::Dynamic) {
        const float mass = std::max(b.mass, kMinMass);
        btVector3 inertia;
        // Without solids the shape is the phantom sphere, whose radius of 0.05 would give an
        // inertia of only 0.001 times the mass and let small torques spin the body wildly. The
        // value used is 2/5 * 0.5 * 0.5 = 0.1 times the mass.
        if (b.solids.empty())
            inertia = btVector3(1, 1, 1) * btScalar(0.1f * mass);  // a ball of radius 0.5
        else
            rb->getCollisionShape()->calculateLocalInertia(mass, inertia);
        // Zero inertia is infinite resistance to turning about that axis of the body.
        if (b.locks & Lock::AngularX) inertia.setX(0);
        if (b.locks & Lock::AngularY) inertia.setY(0);
        if (b.locks & Lock::AngularZ) inertia.setZ(0);
        rb->setCollisionFlags(flags);
        rb->setMassProps(mass, inertia);
        rb->setLinearFactor(btVector3(b.locks & Lock::LinearX ? 0 : 1, b.locks & Lock::LinearY ? 0 : 1,
                                      b.locks & Lock::LinearZ ? 0 : 1));
        // Bullet's angular factor acts along world axes and would not turn with the body, so it
        // stays at one. The angular locks rest on the zeroed inertia above and on ProjectAngular.
        rb->setAngularFactor(btVector3(1, 1, 1));
        // Setting the mass stores the inertia in the body's own axes only; this works out the
        // world version that torques and the solver use.
        rb->updateInertiaTensor();
        rb->setLinearVelocity(rb->getLinearVelocity() * rb->getLinearFactor());
        rb->setAngularVelocity(ProjectAngular(b, rb->getAngularVelocity()));
        rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= b.type == BodyType::Static ? btCollisionObject::CF_STATIC_OBJECT
                                            : btCollisionObject::CF_KINEMATIC_OBJECT;
        rb->setCollisionFlags(flags);
        rb->setMassProps(0, zero);
        rb->setLinearVelocity(zero);
        rb->setAngularVelocity(zero);
        rb->updateInertiaTensor();
        // Sleeping is what tells RefreshPlacedBounds that the step will not work out a static
        // body's bounds. Dynamic and kinematic bodies are never put to sleep, so a kinematic move
        // is not overlooked and no resting body misses a change around it.
        rb->forceActivationState(b.type == BodyType::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    }
    ApplyGravity(b);
    ApplyDamping(b);
}

// ---- bodies ----

BodyId BulletPhysicsServer::CreateBody(const BodyDesc& desc) {
    const uint32_t index = Allocate(bodies_, freeBodies_);
    BodyRec& b = bodies_[index];
    // Resetting the record below would also reset its generation and make old handles to this slot
    // valid again, so the number is carried across.
    const uint32_t generation = b.generation;
    // A reused record keeps its lists' storage, so a pooled object coming back allocates nothing for them.
    IndexList<uint32_t> colliders = std::move(b.colliders), solids = std::move(b.solids);
    b = BodyRec{};
    b.generation = generation;
    colliders.clear();
    solids.clear();
    b.colliders = std::move(colliders);
    b.solids = std::move(solids);
    b.alive = true;
    b.type = desc.type;
    b.mass = desc.mass;
    b.useGravity = desc.useGravity;
    b.locks = desc.locks;
    b.linearDrag = desc.linearDrag;
    b.angularDrag = desc.angularDrag;
    b.userData = desc.userData;
    b.phantomShape = std::make_unique<btSphereShape>(kPhantomRadius);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.phantomShape.get(), btVector3(0, 0, 0));
    // A pose with NaN or infinity in it would spread through the broadphase, so the body starts at
    // the origin, unturned, instead.
    info.m_startWorldTransform = Finite(desc.pose) ? Bt(desc.pose) : btTransform::getIdentity();
    b.main = std::make_unique<BoundedBody>(info);
    b.main->setUserPointer(this);
    b.main->setUserIndex(static_cast<int>(index));
    b.main->setUserIndex2(-1);
    b.main->setUserIndex3(kMainTag);
    ApplyMassAndType(b);
    UpdateMovingLists(index, BodyType::Static, desc.type);
    // The body is not in the world yet: the next flush adds it. Until then it has its main object
    // and transform, so poses and velocities can already be read and set.
    MarkDirty(index);
    return {index, b.generation};
}

void BulletPhysicsServer::DestroyBody(BodyId id) {
    BodyRec* b = Find(id);
    if (!b) return;
    for (uint32_t ci : b->colliders) {
        ColliderRec& c = colliders_[ci];
        ForgetPairsOf(ci);
        RemoveFollower(c);
        c.follower.reset();
        c.btShape.reset();
        c.meshInterface.reset();
        Release(c, ci, freeColliders_);
    }
    DetachMain(*b);
    UpdateMovingLists(id.index, b->type, BodyType::Static);
    b->main.reset();
    b->compound.reset();
    b->phantomShape.reset();
    b->colliders.clear();
    b->solids.clear();
    // The body's index may still be in dirty_. With the flag down and the record dead, FlushDirty
    // passes over it, and a new body in this slot can be marked in its own right.
    b->dirty = false;
    Release(*b, id.index, freeBodies_);
}

bool BulletPhysicsServer::IsValid(BodyId id) const {
    return Find(id) != nullptr;
}

BodyType BulletPhysicsServer::type(BodyId id) const {
    const BodyRec* b = Find(id);
    return b ? b->type : BodyType::Static;
}

void BulletPhysicsServer::SetType(BodyId id, BodyType type) {
    BodyRec* b = Find(id);
    if (!b || b->type == type) return;
    // The pose is read before anything changes and put back at the end as a teleport, so the
    // change of type does not itself look like motion. The body comes out at rest, with a pending
    // kinematic move dropped.
    const btTransform pose = BodyTransform(*b);
    UpdateMovingLists(id.index, b->type, type);
    DetachMain(*b);
    b->type = type;
    b->hasTarget = false;
    b->stepVelocity = btVector3(0, 0, 0);
    b->stepAngularVelocity = btVector3(0, 0, 0);
    b->main->setLinearVelocity(btVector3(0, 0, 0));
    b->main->setAngularVelocity(btVector3(0, 0, 0));
    ApplyMassAndType(*b);
    PlaceBody(*b, pose, true);
    MarkDirty(id.index);  // followers change kind, meshes may become hulls
}

// Zero and negative masses are stored as given and raised to kMinMass when applied. The mass of a
// static or kinematic body is kept too and takes effect once it becomes dynamic.
void BulletPhysicsServer::SetMass(BodyId id, float mass) {
    BodyRec* b = Find(id);
    if (!b || !std::isfinite(mass)) return;
    b->mass = mass;
    ApplyMassAndType(*b);
}

void BulletPhysicsServer::SetUseGravity(BodyId id, bool useGravity) {
    BodyRec* b = Find(id);
    if (!b) return;
    b->useGravity = useGravity;
    ApplyGravity(*b);
}

void BulletPhysicsServer::SetLocks(BodyId id, uint8_t locks) {
    BodyRec* b = Find(id);
    if (!b) return;
    b->locks = locks;
    ApplyMassAndType(*b);
}

void BulletPhysicsServer::SetDrag(BodyId id, float linearDrag, float angularDrag) {
    BodyRec* b = Find(id);
    if (!b || !std::isfinite(linearDrag) || !std::isfinite(angularDrag)) return;
    b->linearDrag = linearDrag;
    b->angularDrag = angularDrag;
    ApplyDamping(*b);
}

Pose BulletPhysicsServer::pose(BodyId id) const {
    const BodyRec* b = Find(id);
    if (!b) return {};
    const btTransform& t = b->main->getWorldTransform();
    return {ToVec(BodyOrigin(*b, t)), RotationOf(*b, t.getBasis())};
}

Vec3 BulletPhysicsServer::position(BodyId id) const {
    const BodyRec* b = Find(id);
    if (!b) return {};
    const btTransform& t = b->main->getWorldTransform();
    return ToVec(BodyOrigin(*b, t));
}

void BulletPhysicsServer::SetPose(BodyId id, const Pose& p) {
    BodyRec* b = Find(id);
    if (!b || !Finite(p)) return;
    b->hasTarget = false;
    PlaceBody(*b, Placement(*b, p), true);
}

void BulletPhysicsServer::SetPosition(BodyId id, Vec3 position) {
    BodyRec* b = Find(id);
    if (!b || !Finite(position)) return;
    b->hasTarget = false;
    // Reuses the present matrix as it is, so repeated position changes add no rounding error to
    // the rotation and the rotation memo stays good.
    PlaceBody(*b, btTransform(b->main->getWorldTransform().getBasis(), Bt(position)), true);
}

void BulletPhysicsServer::MoveKinematic(BodyId id, Vec3 position) {
    BodyRec* b = Find(id);
    if (!b || !Finite(position)) return;
    // A move already waiting for the next step may have asked for a new rotation. Taking the basis
    // from that target keeps it: after a move to a full pose, a second call with only a position
    // replaces the place but not the turn.
    const btMatrix3x3& basis = b->hasTarget ? b->target.getBasis() : b->main->getWorldTransform().getBasis();
    if (b->type != BodyType::Kinematic) {
        PlaceBody(*b, btTransform(basis, Bt(position)), true);
        return;
    }
    b->target = btTransform(basis, Bt(position));
    b->hasTarget = true;
}

void BulletPhysicsServer::MoveKinematic(BodyId id, const Pose& target) {
    BodyRec* b = Find(id);
    if (!b || !Finite(target)) return;
    if (b->type != BodyType::Kinematic) {
        PlaceBody(*b, Placement(*b, target), true);
        return;
    }
    b->target = Placement(*b, target);
    b->hasTarget = true;
}

Vec3 BulletPhysicsServer::linearVelocity(BodyId id) const {
    const BodyRec* b = Find(id);
    if (!b || b->type == BodyType::Static) return {};
    // Bullet's own velocity is the live one for a dynamic body. For a kinematic body stepVelocity
    // holds what its last step amounted to. On a dynamic body that same field holds the speed from
    // before the step, kept for contacts, and must not be returned here.
    return ToVec(b->type == BodyType::Dynamic ? b->main->getLinearVelocity() : b->stepVelocity);
}

Vec3 BulletPhysicsServer::angularVelocity(BodyId id) const {
    const BodyRec* b = Find(id);
    if (!b || b->type == BodyType::Static) return {};
    return ToVec(b->type == BodyType::Dynamic ? b->main->getAngularVelocity() : b->stepAngularVelocity);
}

void BulletPhysicsServer::SetLinearVelocity(BodyId id, Vec3 v) {
    BodyRec* b = Find(id);
    if (!b || b->type != BodyType::Dynamic || !Finite(v)) return;
    // Bullet stores a velocity without applying the linear factor, so the locked axes are cut
    // here.
    b->main->setLinearVelocity(Bt(v) * b->main->getLinearFactor());
}

void BulletPhysicsServer::SetAngularVelocity(BodyId id, Vec3 w) {
    BodyRec* b = Find(id);
    if (!b || b->type != BodyType::Dynamic || !Finite(w)) return;
    b->main->setAngularVelocity(ProjectAngular(*b, Bt(w)));
}

void BulletPhysicsServer::AddForce(BodyId id, Vec3 force, ForceMode mode) {
    BodyRec* b = Find(id);
    if (!b || b->type != BodyType::Dynamic || !Finite(force)) return;
    btRigidBody* rb = b->main.get();
    const btVector3 f = Bt(force);
    switch (mode) {
        case ForceMode::Force:
            rb->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides the force by the mass, so multiplying by it first cancels out: for
            // mass 2 and an acceleration of 3 the force is 6, and the body gains 3 per second.
            rb->applyCentralForce(f * btScalar(std::max(b->mass, kMinMass)));
            break;
        case ForceMode::Impulse:
            rb->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rb->setLinearVelocity(rb->getLinearVelocity() + f * rb->getLinearFactor());
            break;
    }
}

void BulletPhysicsServer::AddTorque(BodyId id, Vec3 torque, ForceMode mode) {
    BodyRec* b = Find(id);
    if (!b || b->type != BodyType::Dynamic || !Finite(torque)) return;
    btRigidBody* rb = b->main.get();
    const btVector3 t = Bt(torque);
    switch (mode) {
        case ForceMode::Force:
            rb->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Bullet takes torques, not angular accelerations, so the wish is summed up here. Step
            // multiplies it by dt, adds it to the angular velocity with the locks applied and
            // clears it.
            b->pendingAngularAcceleration += t;
            break;
        case ForceMode::Impulse:
            rb->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            rb->setAngularVelocity(ProjectAngular(*b, rb->getAngularVelocity() + t));
            break;
    }
}

Vec3 BulletPhysicsServer::worldCenterOfMass(BodyId id) const {
    const BodyRec* b = Find(id);
    return b ? ToVec(b->main->getWorldTransform().getOrigin()) : Vec3{};
}

// ---- colliders ----

void BulletPhysicsServer::BuildShape(ColliderRec& c, bool asHull) {
    // The shape goes first because a mesh shape points to the mesh interface, which points into
    // the two arrays. No object that is still used may hold the old shape at this point; SetShape
    // and Rebuild switch followers over to the phantom beforehand.
    c.btShape.reset();
    c.meshInterface.reset();
    c.meshVertices.clear();
    c.meshIndices.clear();
    const ShapeDesc& s = c.shape;
    switch (s.type) {
        case ShapeType::Box: {
            // Negative sizes, as from mirrored scales, are taken as positive, and a side of zero
            // is raised to a millimetre-sized 0.001 so that the box keeps some volume.
            const btVector3 half(std::max(std::fabs(s.halfExtents.x), 1e-3f),
                                 std::max(std::fabs(s.halfExtents.y), 1e-3f),
                                 std::max(std::fabs(s.halfExtents.z), 1e-3f));
            auto box = std::make_unique<btBoxShape>(half);
            // The margin lies inside a Bullet box and rounds its edges by that radius; keep it small.
            box->setMargin(std::min(btScalar(0.01), half[half.minAxis()] * btScalar(0.2)));
            c.btShape = std::move(box);
            break;
        }
        case ShapeType::Sphere:
            c.btShape = std::make_unique<btSphereShape>(std::max(std::fabs(s.radius), 1e-3f));
            break;
        case ShapeType::Capsule: {
            const btScalar r = std::max(std::fabs(s.radius), 1e-3f);
            // Bullet measures a capsule between the centres of its caps, the description from end
            // to end. Height 2 with radius 0.5 gives 1; a height below twice the radius gives 0,
            // which is a sphere.
            const btScalar h = std::max(btScalar(0), std::fabs(s.height) - 2 * r);
            if (s.axis == 0)
                c.btShape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (s.axis == 2)
                c.btShape = std::make_unique<btCapsuleShapeZ>(r, h);
            else
                c.btShape = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
        case ShapeType::ConvexMesh:
        case ShapeType::TriangleMesh: {
            if (s.vertices.empty()) {
                c.btShape = std::make_unique<btEmptyShape>();
                break;
            }
            if (s.type == ShapeType::ConvexMesh || asHull) {
                auto hull = std::make_unique<btConvexHullShape>();
                for (Vec3 v : s.vertices)
                    if (Finite(v)) hull->addPoint(Bt(v), false);
                if (hull->getNumPoints() == 0) {
                    c.btShape = std::make_unique<btEmptyShape>();
                    break;
                }
                // The points above were added without updating the bounds each time, so they are
                // worked out once here. After that the points that do not lie on the hull are
                // dropped.
                hull->recalcLocalAabb();
                hull->optimizeConvexHull();
                hull->setMargin(0.01f);
                c.btShape = std::move(hull);
                break;
            }
            const size_t vertexCount = s.vertices.size();
            c.meshVertices.reserve(vertexCount * 3);
            // A vertex that is not finite becomes the origin instead of being left out, because
            // the triangles refer to vertices by position and leaving one out would shift the
            // rest.
            for (Vec3 v : s.vertices) {
                const bool ok = Finite(v);
                c.meshVertices.push_back(ok ? v.x : 0);
                c.meshVertices.push_back(ok ? v.y : 0);
                c.meshVertices.push_back(ok ? v.z : 0);
            }
            // Triangles that name a vertex the mesh does not have are left out.
            for (size_t i = 0; i + 2 < s.indices.size(); i += 3)
                if (s.indices[i] < vertexCount && s.indices[i + 1] < vertexCount &&
                    s.indices[i + 2] < vertexCount)
                    for (int k = 0; k < 3; ++k) c.meshIndices.push_back(static_cast<int>(s.indices[i + k]));
            if (c.meshIndices.empty()) {
                c.btShape = std::make_unique<btEmptyShape>();
                break;
            }
            // The interface copies nothing: it points into this record's arrays. They must stay
            // unchanged while the shape lives. Growth of colliders_ does no harm, as moving a
            // vector keeps its buffer where it is.
            c.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(c.meshIndices.size() / 3), c.meshIndices.data(), 3 * sizeof(int),
                static_cast<int>(vertexCount), c.meshVertices.data(), 3 * sizeof(btScalar));
            auto mesh = std::make_unique<btBvhTriangleMeshShape>(c.meshInterface.get(), true, true);
            mesh->setMargin(0.01f);
            c.btShape = std::move(mesh);
            break;
        }
    }
    // Rebuild compares this with what the body needs now, so a mesh is built again only when it
    // has to switch between hull and triangles.
    c.builtAsHull = asHull;
    c.btShape->setUserPointer(this);
    c.btShape->setUserIndex(static_cast<int>(&c - colliders_.data()));
}

// The follower object is kept between rebuilds and only given its current shape, indices and
// flags. The body's main transform and com must already be final, since the follower's place is
// worked out from them.
void BulletPhysicsServer::AddFollower(ColliderRec& c, const BodyRec& b, uint32_t index) {
    if (!c.follower) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.btShape.get(), btVector3(0, 0, 0));
        c.follower = std::make_unique<BoundedBody>(info);
        c.follower->setUserPointer(this);
        c.follower->setUserIndex3(kFollowerTag);
    }
    c.follower->setCollisionShape(c.btShape.get());
    c.follower->setUserIndex(static_cast<int>(c.body));
    c.follower->setUserIndex2(static_cast<int>(index));
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // To Bullet a follower of a dynamic body is kinematic, because it is carried along and not
    // simulated. The filter mask below still has the body's real type, so the rules for pairs see
    // a dynamic body.
    flags |= b.type == BodyType::Static ? btCollisionObject::CF_STATIC_OBJECT
                                        : btCollisionObject::CF_KINEMATIC_OBJECT;
    c.follower->setCollisionFlags(flags);
    c.follower->setFlags(BT_DISABLE_WORLD_GRAVITY);
    c.follower->setGravity(btVector3(0, 0, 0));
    const btTransform t = BodyTransform(b) * Bt(c.local);
    c.follower->setWorldTransform(t);
    c.follower->setInterpolationWorldTransform(t);
    world_->addRigidBody(c.follower.get(), static_cast<int>(1u << c.layer),
                         FilterMask(c.body, b.type, c.isTrigger));
    c.follower->forceActivationState(b.type == BodyType::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    c.followerInWorld = true;
}

// Makes the body's Bullet objects anew from its records: take everything out, sort the colliders
// into solids and followers, choose a shape and centre of mass, then put the objects back. Going
// out and in also renews the filter bits and makes Bullet ask the filter about its pairs again.
void BulletPhysicsServer::Rebuild(uint32_t index) {
    BodyRec& b = bodies_[index];
    b.dirty = false;
    // The main transform gives the body's pose only together with the old com. It must be read
    // before com changes, or the body would jump by the difference.
    const btTransform pose = BodyTransform(b);
    DetachMain(b);
    for (uint32_t ci : b.colliders) RemoveFollower(colliders_[ci]);

    b.solids.clear();
    b.solidLayers = 0;
    for (uint32_t ci : b.colliders) {
        ColliderRec& c = colliders_[ci];
        // Moving triangle meshes cannot be simulated (nor can trigger ones be tested), so they become hulls.
        const bool asHull =
            c.shape.type == ShapeType::TriangleMesh && (b.type == BodyType::Dynamic || c.isTrigger);
        if (!c.btShape || (c.shape.type == ShapeType::TriangleMesh && c.builtAsHull != asHull)) {
            // The follower would otherwise go on pointing to the shape that BuildShape is about to
            // free. AddFollower gives it the new one, if it is still needed.
            if (c.follower) c.follower->setCollisionShape(b.phantomShape.get());
            BuildShape(c, asHull);
        }
        c.child = -1;
        // A mesh without triangles or points has nothing to touch; it stays out of the world.
        if (c.btShape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) continue;
        const bool follower = c.isTrigger || (c.shape.type == ShapeType::TriangleMesh && !asHull);
        if (!follower) {
            b.solids.push_back(ci);
            b.solidLayers |= 1u << c.layer;
        }
    }

    btCollisionShape* shape = b.phantomShape.get();
    btVector3 com(0, 0, 0);
    std::unique_ptr<btCompoundShape> compound;
    int single = -1;
    if (b.solids.size() == 1 && IsUnturned(colliders_[b.solids[0]].local.rotation)) {
        // One unturned solid needs no compound: its own shape is used and the main object simply
        // stands at the collider's position. A turned one takes the other path, as the main
        // object's rotation has to remain the body's.
        const ColliderRec& c = colliders_[b.solids[0]];
        com = Bt(c.local.position);
        shape = c.btShape.get();
        single = static_cast<int>(b.solids[0]);
    } else if (!b.solids.empty()) {
        // The centre of mass is the volume-weighted middle of the colliders, as the engine computes it.
        btVector3 centre(0, 0, 0);
        // A collider of volume 1 at x = 0 and one of volume 3 at x = 4 give a centre at 12 / 4 =
        // 3. The floor on each volume keeps flat or empty meshes from making the total zero.
        btScalar total = 0;
        for (uint32_t ci : b.solids) {
            const btScalar v = std::max(Volume(colliders_[ci].shape), 1e-6f);
            centre += Bt(colliders_[ci].local.position) * v;
            total += v;
        }
        com = centre / total;
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (size_t i = 0; i < b.solids.size(); ++i) {
            ColliderRec& c = colliders_[b.solids[i]];
            btTransform child = Bt(c.local);
            // The compound's origin is the centre of mass, so children are stored relative to it.
            // The child number set below lets SetLocalPose move this one child without a rebuild.
            child.getOrigin() -= com;
            compound->addChildShape(child, c.btShape.get());
            c.child = static_cast<int>(i);
        }
        compound->setUserPointer(this);
        compound->setUserIndex(-1);
        shape = compound.get();
    }
    // The main object gets its new shape before the old compound is replaced on the next line, so
    // it does not point to a freed one. com has to be set before PlaceBody, which uses it to find
    // the main object's place.
    b.main->setCollisionShape(shape);
    b.compound = std::move(compound);
    b.com = com;
    b.main->setUserIndex2(single);
    ApplyMassAndType(b);
    PlaceBody(b, pose, true);

    // A dynamic body without solids still has to fall and respond to forces, so it joins the world
    // with the phantom shape. A static or kinematic one stays out, and Step works out the
    // kinematic body's velocity itself.
    if (!b.solids.empty() || b.type == BodyType::Dynamic) {
        world_->addRigidBody(b.main.get(), static_cast<int>(b.solidLayers), FilterMask(index, b.type, false));
        b.mainInWorld = true;
        ApplyMassAndType(b);  // adding resets gravity and activation to Bullet's own defaults
    }
    // Followers come last, when the main object has its final place and builtAsHull tells how each
    // mesh was really made.
    for (uint32_t ci : b.colliders) {
        ColliderRec& c = colliders_[ci];
        const bool follower = c.isTrigger || (c.shape.type == ShapeType::TriangleMesh && !c.builtAsHull);
        if (follower && c.btShape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) AddFollower(c, b, ci);
    }
}

ColliderId BulletPhysicsServer::AddCollider(BodyId bodyId, const ColliderDesc& desc) {
    if (!Find(bodyId)) return {};
    const uint32_t index = Allocate(colliders_, freeColliders_);
    ColliderRec& c = colliders_[index];
    const uint32_t generation = c.generation;
    // As for bodies: the copies of the shape's points keep their storage from the record's last use.
    std::vector<Vec3> vertices = std::move(c.vertices);
    std::vector<uint32_t> indices = std::move(c.indices);
    std::vector<btScalar> meshVertices = std::move(c.meshVertices);
    std::vector<int> meshIndices = std::move(c.meshIndices);
    c = ColliderRec{};
    c.generation = generation;
    meshVertices.clear();
    meshIndices.clear();
    c.vertices = std::move(vertices);
    c.indices = std::move(indices);
    c.meshVertices = std::move(meshVertices);
    c.meshIndices = std::move(meshIndices);
    c.alive = true;
    c.body = bodyId.index;
    c.vertices.assign(desc.shape.vertices.begin(), desc.shape.vertices.end());
    c.indices.assign(desc.shape.indices.begin(), desc.shape.indices.end());
    c.shape = desc.shape;
    // The description's spans point to the caller's memory, which may be gone after this call.
    // They are turned to the record's own copies, so a later rebuild can read them; the copies
    // keep their address when colliders_ grows.
    c.shape.vertices = c.vertices;
    c.shape.indices = c.indices;
    c.local = Finite(desc.local) ? desc.local : Pose{};
    c.isTrigger = desc.isTrigger;
    c.layer = std::clamp(desc.layer, 0, 31);
    c.material = desc.material;
    c.userData = desc.userData;
    BodyRec& b = bodies_[bodyId.index];
    // The body is rebuilt only at the next flush, but building the shape at once lets bounds()
    // answer for the new collider straight away.
    BuildShape(c, c.shape.type == ShapeType::TriangleMesh && (b.type == BodyType::Dynamic || c.isTrigger));
    b.colliders.push_back(index);
    MarkDirty(bodyId.index);
    if (stamps_.size() < colliders_.size()) stamps_.resize(colliders_.size(), 0);
    return {index, c.generation};
}

void BulletPhysicsServer::RemoveCollider(ColliderId id) {
    ColliderRec* c = Find(id);
    if (!c) return;
    BodyRec& b = bodies_[c->body];
    // The collider's index may soon belong to another collider. Leaving its pairs in the list
    // would report an Exit, or a Stay, under the new owner's handle.
    ForgetPairsOf(id.index);
    RemoveFollower(*c);
    c->follower.reset();
    if (b.solids.contains(id.index)) {
        // The main object may hold this shape; it leaves the world until the next rebuild.
        DetachMain(b);
        b.main->setCollisionShape(b.phantomShape.get());
        // The child numbers no longer match once a collider is gone, so the whole list is emptied.
        // Rebuild fills it again from b.colliders.
        b.solids.clear();
        b.main->setUserIndex2(-1);
    }
    b.colliders.erase(id.index);
    const uint32_t bodyIndex = c->body;
    c->btShape.reset();
    c->meshInterface.reset();
    Release(*c, id.index, freeColliders_);
    MarkDirty(bodyIndex);
}

bool BulletPhysicsServer::IsValid(ColliderId id) const {
    return Find(id) != nullptr;
}

BodyId BulletPhysicsServer::body(ColliderId id) const {
    const ColliderRec* c = Find(id);
    return c ? BodyIdOf(c->body) : BodyId{};
}

void BulletPhysicsServer::SetShape(ColliderId id, const ShapeDesc& shape) {
    ColliderRec* c = Find(id);
    if (!c) return;
    BodyRec& b = bodies_[c->body];
    // Nothing may still hold the old shape when BuildShape frees it, so the follower, and the main
    // object if this collider is one of its solids, switch to the phantom. The tracked pairs are
    // left alone: a collider that still touches after the change reports Stay, not a new Enter.
    RemoveFollower(*c);
    if (c->follower) c->follower->setCollisionShape(b.phantomShape.get());
    if (b.solids.contains(id.index)) {
        DetachMain(b);
        b.main->setCollisionShape(b.phantomShape.get());
    }
    c->vertices.assign(shape.vertices.begin(), shape.vertices.end());
    c->indices.assign(shape.indices.begin(), shape.indices.end());
    c->shape = shape;
    c->shape.vertices = c->vertices;
    c->shape.indices = c->indices;
    BuildShape(*c, c->shape.type == ShapeType::TriangleMesh && (b.type == BodyType::Dynamic || c->isTrigger));
    MarkDirty(c->body);
}

void BulletPhysicsServer::SetLocalPose(ColliderId id, const Pose& local) {
    ColliderRec* c = Find(id);
    if (!c || !Finite(local)) return;
    BodyRec& b = bodies_[c->body];
    // The body's pose is read with the old com, because the single-shape case below changes com
    // and must put the body back exactly here. There are three quick ways, for a follower, a
    // compound child and a lone unturned shape; otherwise the body is rebuilt.
    const btTransform pose = BodyTransform(b);
    const bool wasUnturned = IsUnturned(c->local.rotation);
    c->local = local;
    if (b.dirty) return;  // the rebuild places it
    if (c->followerInWorld) {
        const btTransform t = pose * Bt(local);
        c->follower->setWorldTransform(t);
        c->follower->setInterpolationWorldTransform(t);
        world_->Refresh(c->follower.get());
    } else if (c->child >= 0 && b.compound) {
        btTransform child = Bt(local);
        // com stays as it is, so only the child moves and the body keeps its place.
        child.getOrigin() -= b.com;
        b.compound->updateChildTransform(c->child, child, true);
        if (b.mainInWorld) world_->Refresh(b.main.get());
    } else if (b.main->getUserIndex2() == static_cast<int>(id.index) && wasUnturned &&
               IsUnturned(local.rotation)) {
        // With a lone shape the main object stands at the collider, so moving the collider means
        // moving com. Going from (0, 1, 0) to (0, 2, 0) lifts the main object by one while the
        // body's own pose stays the same.
        b.com = Bt(local.position);
        PlaceBody(b, pose, true);
    } else {
        // Reached, for example, when a lone collider becomes turned and so needs a compound around
        // it.
        MarkDirty(c->body);
    }
}

void BulletPhysicsServer::SetTrigger(ColliderId id, bool isTrigger) {
    ColliderRec* c = Find(id);
    if (!c || c->isTrigger == isTrigger) return;
    // A collider that turns into a trigger (or back) starts afresh: its old pairs end without a message.
    ForgetPairsOf(id.index);
    BodyRec& b = bodies_[c->body];
    DetachMain(b);
    RemoveFollower(*c);
    c->isTrigger = isTrigger;
    MarkDirty(c->body);
}

void BulletPhysicsServer::SetLayer(ColliderId id, int layer) {
    ColliderRec* c = Find(id);
    layer = std::clamp(layer, 0, 31);
    if (!c || c->layer == layer) return;
    c->layer = layer;
    // The layer bits lie in the broadphase proxy and are written when the object is added, so the
    // new layer counts only after the rebuild.
    MarkDirty(c->body);
}

void BulletPhysicsServer::SetMaterial(ColliderId id, const Material& material) {
    // No rebuild is needed, since CombineMaterials reads the material from the record when Bullet
    // makes a contact point.
    if (ColliderRec* c = Find(id)) c->material = material;
}

Aabb BulletPhysicsServer::bounds(ColliderId id) const {
    const ColliderRec* c = Find(id);
    if (!c) return {};
    btVector3 lo, hi;
    // Worked out from the shape and the present poses, not taken from the broadphase, so the
    // answer is right even while a rebuild or a bounds refresh is waiting.
    c->btShape->getAabb(ColliderTransform(*c), lo, hi);
    return {ToVec(lo), ToVec(hi)};
}

// Removing entries this way keeps the others in order, which matters because CollectContacts
// merges previous_ as a list sorted by key. With the entry gone no Exit is sent, and a collider
// that touches again starts with Enter.
void BulletPhysicsServer::ForgetPairsOf(uint32_t collider) {
    previous_.erase(
        std::remove_if(previous_.begin(), previous_.end(),
                       [collider](const Tracked& t) { return t.a == collider || t.b == collider; }),
        previous_.end());
}

// ---- stepping and contacts ----

void BulletPhysicsServer::Step(float dt) {
    // A step that is zero, negative, NaN or infinite does nothing at all: pending moves wait and
    // the last contact pairs stay readable.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    FlushDirty();
    if (dt != dragStep_) {
        dragStep_ = dt;
        for (uint32_t i : dynamic_) ApplyDamping(bodies_[i]);
    }
    for (uint32_t i : kinematic_) {
        BodyRec& b = bodies_[i];
        if (!b.hasTarget) {
            // Without a new target the body stands still in this step, and the velocity from an
            // earlier move must not linger in linearVelocity() or in contacts.
            b.stepVelocity = btVector3(0, 0, 0);
            b.stepAngularVelocity = btVector3(0, 0, 0);
            continue;
        }
        b.hasTarget = false;
        // In the world, Bullet derives the push velocity from the last placement to this one over the step.
        if (!b.mainInWorld)
            btTransformUtil::calculateVelocity(BodyTransform(b), b.target, dt, b.stepVelocity,
                                               b.stepAngularVelocity);
        // From here on the transform is the new one, so the velocity of a body outside the world
        // had to be worked out before this line from the old place to the target.
        const btTransform t = MainTransform(b, b.target);
        b.main->setWorldTransform(t);
        if (!b.mainInWorld) b.main->setInterpolationWorldTransform(t);
        // Unequal counts mean that some collider is not a solid and may have a follower. These
        // move without teleporting, so that a mesh carried by a kinematic body pushes what it
        // meets.
        if (b.colliders.size() != b.solids.size()) PlaceFollowers(b, b.target, false);
    }
    RefreshPlacedBounds(true);
    for (uint32_t i : dynamic_) {
        BodyRec& b = bodies_[i];
        if (!b.pendingAngularAcceleration.isZero()) {
            b.main->setAngularVelocity(
                ProjectAngular(b, b.main->getAngularVelocity() + b.pendingAngularAcceleration * dt));
            b.pendingAngularAcceleration.setZero();
        }
        // Contacts report how fast the bodies met. By the time they are collected the solver has
        // already changed the velocity, so the speed from before the step is kept.
        b.stepVelocity = b.main->getLinearVelocity();
    }
    // Zero sub-steps makes Bullet take a single step of exactly dt, without saving up time or
    // interpolating between steps.
    world_->stepSimulation(dt, 0, dt);
    for (uint32_t i : kinematic_) {
        BodyRec& b = bodies_[i];
        if (!b.mainInWorld) continue;
        b.stepVelocity = b.main->getLinearVelocity();
        b.stepAngularVelocity = b.main->getAngularVelocity();
    }
    // Bullet moves only the main object of a dynamic body. The followers are brought after it now,
    // so the next step tests them where the body ended up, and as a teleport, so they gain no
    // velocity of their own.
    for (uint32_t i : dynamic_) {
        BodyRec& b = bodies_[i];
        if (b.colliders.size() != b.solids.size()) PlaceFollowers(b, BodyTransform(b), true);
    }
    CollectContacts();
}

// Gathers the touching points into one entry per pair and one per point, sorts them by pair, and
// walks them alongside the pairs of the last step. It runs after the step because it reads the
// step velocities and the fresh manifolds.
void BulletPhysicsServer::CollectContacts() {
    current_.clear();
    currentPoints_.clear();
    auto velocityOf = [this](uint32_t collider) {
        const BodyRec& b = bodies_[colliders_[collider].body];
        return b.type == BodyType::Static ? btVector3(0, 0, 0) : b.stepVelocity;
    };
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        if (o0->getUserPointer() != this || o1->getUserPointer() != this) continue;
        // The search for a known pair looks only at the entries from this manifold, which keeps it
        // short. A pair found in two manifolds gets two head entries, and the merge below folds
        // them into one.
        const size_t firstPair = current_.size();
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            const int c0 = ColliderOf(o0, pt.m_index0);
            const int c1 = ColliderOf(o1, pt.m_index1);
            if (c0 < 0 || c1 < 0 || c0 == c1) continue;
            const bool trigger = colliders_[c0].isTrigger || colliders_[c1].isTrigger;
            // The distance is negative when shapes overlap. A point 0.015 apart counts as touching
            // for two solids, but not when a trigger is involved.
            if (pt.getDistance() > (trigger ? btScalar(0) : kContactOffset)) continue;
            // Objects are let through the broadphase on the layers of their colliders taken
            // together, so each pair of colliders is checked once more on its own.
            if (!LayersCollide(colliders_[c0].layer, colliders_[c1].layer)) continue;
            const uint32_t a = static_cast<uint32_t>(std::min(c0, c1));
            const uint32_t b = static_cast<uint32_t>(std::max(c0, c1));
            // The lower index goes into the upper half, so colliders 7 and 3 give the same key
            // whichever way round Bullet names them, and sorting by key orders pairs by a, then by
            // b.
            const uint64_t key = (uint64_t(a) << 32) | b;
            size_t slot = firstPair;
            while (slot < current_.size() && current_[slot].key != key) ++slot;
            if (slot == current_.size())
                current_.push_back({key, a, b, trigger, 0, 0, velocityOf(b) - velocityOf(a)});
            if (trigger) continue;
            // Bullet's normal points from its second object towards its first. When a is the
            // second one, it is turned round so that it always points from b to a.
            const btVector3 normal =
                a == static_cast<uint32_t>(c0) ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
            const btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5);
            // Points are gathered per pair when the pairs are merged; remember which pair each belongs to.
            currentPoints_.push_back({ToVec(point), ToVec(normal), pt.getDistance()});
            current_.push_back({key, a, b, trigger, static_cast<uint32_t>(currentPoints_.size() - 1), 1,
                                btVector3(0, 0, 0)});
        }
    }
    // Entries with one point each trail their pair's head entry; sort keeps heads (pointCount 0) first.
    std::sort(current_.begin(), current_.end(), [](const Tracked& x, const Tracked& y) {
        return x.key != y.key ? x.key < y.key : x.pointCount < y.pointCount;
    });

    pairs_.clear();
    points_.clear();
    auto emit = [this](const Tracked& t, ContactPhase phase) {
        ContactPair pair;
        pair.a = ColliderIdOf(t.a);
        pair.b = ColliderIdOf(t.b);
        pair.userA = colliders_[t.a].userData;
        pair.userB = colliders_[t.b].userData;
        pair.phase = phase;
        pair.trigger = t.trigger;
        // Recorded before the pair's points are added, so the merge can take the count as the
        // growth since then. An Exit adds none and keeps a count of zero; its relative velocity is
        // the one from the last step in which the pair touched.
        pair.firstPoint = static_cast<uint32_t>(points_.size());
        pair.relativeVelocity = ToVec(t.relativeVelocity);
        pairs_.push_back(pair);
    };
    // Both lists are sorted by key. With previous pairs A and B and current pairs B and C, the
    // walk gives A Exit, B Stay, C Enter. i runs through the current entries, j through the
    // previous ones, and heads counts the pairs kept for next time.
    size_t i = 0, j = 0, heads = 0;
    while (i < current_.size() || j < previous_.size()) {
        if (j < previous_.size() && (i == current_.size() || previous_[j].key < current_[i].key)) {
            emit(previous_[j++], ContactPhase::Exit);
            continue;
        }
        // Copied, not referenced, because the heads are packed to the front of the same list as
        // the walk goes on. heads never gets ahead of i, so no entry is overwritten before it has
        // been read.
        const Tracked head = current_[i];
        const bool stay = j < previous_.size() && previous_[j].key == head.key;
        if (stay) ++j;
        emit(head, stay ? ContactPhase::Stay : ContactPhase::Enter);
        ++i;
        // Passes over the rest of the pair's entries, copying their points so that they lie side
        // by side in points_. Further heads of the same pair have a pointCount of 0 and add
        // nothing.
        while (i < current_.size() && current_[i].key == head.key) {
            if (current_[i].pointCount == 1) points_.push_back(currentPoints_[current_[i].firstPoint]);
            ++i;
        }
        pairs_.back().pointCount = static_cast<uint32_t>(points_.size()) - pairs_.back().firstPoint;
        current_[heads++] = head;
    }
    current_.resize(heads);
    // previous_ now holds one sorted entry per touching pair, which the next merge relies on.
    // Swapping lets both lists keep their storage from step to step.
    std::swap(previous_, current_);
}

}  // namespace platform::physics
