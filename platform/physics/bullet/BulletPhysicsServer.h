#pragma once
// The Bullet implementation of the physics server. Only its own sources include this header: it pulls in
// Bullet, which no other part of the game may see.
//
// Layout in Bullet: every body owns one btRigidBody (its "main" object) whose shape holds the body's convex
// solid colliders, directly when there is one unturned collider, as a compound otherwise. Triggers and
// triangle meshes are separate objects ("followers") placed at the body's pose times their local pose, so
// each can have its own response and shape kind. Static bodies sleep in Bullet, so their boxes cost nothing
// per step; nothing else ever sleeps, so stay messages repeat every step as the engine promises.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/physics/IndexList.h"
#include "platform/physics/PhysicsServer.h"

namespace platform::physics {

class BulletPhysicsServer final : public PhysicsServer {
  public:
    BulletPhysicsServer();
    ~BulletPhysicsServer() override;
    BulletPhysicsServer(const BulletPhysicsServer&) = delete;
    BulletPhysicsServer& operator=(const BulletPhysicsServer&) = delete;

    void SetGravity(Vec3 gravity) override;
    Vec3 gravity() const override;
    void SetLayersCollide(int layerA, int layerB, bool collide) override;
    bool LayersCollide(int layerA, int layerB) const override;

    void Step(float dt) override;
    std::span<const ContactPair> contactPairs() const override { return pairs_; }
    std::span<const ContactPoint> contactPoints() const override { return points_; }

    BodyId CreateBody(const BodyDesc& desc) override;
    void DestroyBody(BodyId body) override;
    bool IsValid(BodyId body) const override;
    BodyType type(BodyId body) const override;
    void SetType(BodyId body, BodyType type) override;
    void SetMass(BodyId body, float mass) override;
    void SetUseGravity(BodyId body, bool useGravity) override;
    void SetLocks(BodyId body, uint8_t locks) override;
    void SetDrag(BodyId body, float linearDrag, float angularDrag) override;

    Pose pose(BodyId body) const override;
    Vec3 position(BodyId body) const override;
    void SetPose(BodyId body, const Pose& pose) override;
    void SetPosition(BodyId body, Vec3 position) override;
    void MoveKinematic(BodyId body, const Pose& target) override;
    void MoveKinematic(BodyId body, Vec3 position) override;
    Vec3 linearVelocity(BodyId body) const override;
    Vec3 angularVelocity(BodyId body) const override;
    void SetLinearVelocity(BodyId body, Vec3 velocity) override;
    void SetAngularVelocity(BodyId body, Vec3 velocity) override;
    void AddForce(BodyId body, Vec3 force, ForceMode mode) override;
    void AddTorque(BodyId body, Vec3 torque, ForceMode mode) override;
    Vec3 worldCenterOfMass(BodyId body) const override;

    ColliderId AddCollider(BodyId body, const ColliderDesc& desc) override;
    void RemoveCollider(ColliderId collider) override;
    bool IsValid(ColliderId collider) const override;
    BodyId body(ColliderId collider) const override;
    void SetShape(ColliderId collider, const ShapeDesc& shape) override;
    void SetLocalPose(ColliderId collider, const Pose& local) override;
    void SetTrigger(ColliderId collider, bool isTrigger) override;
    void SetLayer(ColliderId collider, int layer) override;
    void SetMaterial(ColliderId collider, const Material& material) override;
    Aabb bounds(ColliderId collider) const override;
    Vec3 ClosestPoint(ColliderId collider, Vec3 point) const override;

    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter,
                 QueryHit* hit) override;
    void RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter,
                    std::vector<QueryHit>& out) override;
    bool ShapeCast(const ShapeDesc& shape, const Pose& start, Vec3 direction, float maxDistance,
                   const QueryFilter& filter, QueryHit* hit) override;
    void ShapeCastAll(const ShapeDesc& shape, const Pose& start, Vec3 direction, float maxDistance,
                      const QueryFilter& filter, std::vector<QueryHit>& out) override;
    void Overlap(const ShapeDesc& shape, const Pose& pose, const QueryFilter& filter,
                 std::vector<QueryHit>& out) override;
    bool CheckOverlap(const ShapeDesc& shape, const Pose& pose, const QueryFilter& filter) override;

    // Used by the Bullet callbacks (filtering, materials) that only see Bullet objects.
    struct ColliderRec;
    struct BodyRec;
    bool ProxiesMayMeet(const btBroadphaseProxy* a, const btBroadphaseProxy* b) const;
    static int FilterMask(uint32_t body, BodyType type, bool trigger);
    bool ShapesMayMeet(const btCollisionShape* a, const btCollisionShape* b) const;
    const Material* MaterialOf(const btCollisionObjectWrapper* wrapper) const;

    // Which collider of a Bullet object a contact or hit belongs to; -1 when it is not ours.
    int ColliderOf(const btCollisionObject* object, int childIndex) const;
    // Whether queries may report anything of this object at all (the per-collider test comes after).
    bool QueryAccepts(const btCollisionObject* object, const QueryFilter& filter) const;
    bool QueryAcceptsCollider(int collider, const QueryFilter& filter) const;

    struct ColliderRec {
        uint32_t generation = 1;
        bool alive = false;
        uint32_t body = 0;
        ShapeDesc shape;  // spans point at `vertices` / `indices` below
        std::vector<Vec3> vertices;
        std::vector<uint32_t> indices;
        Pose local;
        bool isTrigger = false;
        int layer = 0;
        Material material;
        uint64_t userData = 0;
        std::unique_ptr<btCollisionShape> btShape;
        std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
        std::vector<btScalar> meshVertices;
        std::vector<int> meshIndices;
        std::unique_ptr<btRigidBody> follower;  // triggers and triangle meshes
        bool followerInWorld = false;
        int child = -1;            // index in the body's compound; -1 when the body holds the shape directly
        bool builtAsHull = false;  // a triangle mesh built as its convex hull (moving bodies, triggers)
    };

    struct BodyRec {
        uint32_t generation = 1;
        bool alive = false;
        BodyType type = BodyType::Static;
        float mass = 1;
        bool useGravity = true;
        uint8_t locks = 0;
        float linearDrag = 0, angularDrag = 0;
        uint64_t userData = 0;
        btVector3 com{0, 0, 0};  // the main object's origin (centre of mass) in the body's own frame
        std::unique_ptr<btRigidBody> main;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btSphereShape> phantomShape;  // main object of a body without solid colliders
        bool mainInWorld = false;
        bool dirty = false;          // the layout of the main object must be rebuilt
        bool boundsPending = false;  // placed since the bounds of its objects were worked out
        uint32_t solidLayers = 0;
        IndexList<uint32_t> colliders;  // in order of addition
        IndexList<uint32_t> solids;     // compound child order
        bool hasTarget = false;
        btTransform target = btTransform::getIdentity();
        btVector3 stepVelocity{0, 0, 0};  // as the body met others in the last step
        btVector3 stepAngularVelocity{0, 0, 0};
        btVector3 pendingAngularAcceleration{0, 0, 0};
        // The rotation last given to the body or asked of it, with the basis it stands for: a pose read
        // back and handed in again keeps its quaternion, and neither way works the conversion out again.
        struct RotationMemo {
            Quat given;
            btQuaternion rotation = btQuaternion::getIdentity();
            btMatrix3x3 basis = btMatrix3x3::getIdentity();
        };
        mutable RotationMemo memo;
    };

  private:
    BodyRec* Find(BodyId id);
    const BodyRec* Find(BodyId id) const;
    ColliderRec* Find(ColliderId id);
    const ColliderRec* Find(ColliderId id) const;
    BodyId BodyIdOf(uint32_t body) const { return {body, bodies_[body].generation}; }
    ColliderId ColliderIdOf(uint32_t collider) const { return {collider, colliders_[collider].generation}; }

    btTransform BodyTransform(const BodyRec& b) const;
    // The body's origin, from its main object's placement.
    static btVector3 BodyOrigin(const BodyRec& b, const btTransform& main);
    // A pose as a Bullet placement, and a body's rotation as a quaternion, through the body's memo.
    static btTransform Placement(const BodyRec& b, const Pose& pose);
    static Quat RotationOf(const BodyRec& b, const btMatrix3x3& basis);
    // The main object's placement for a body placement.
    static btTransform MainTransform(const BodyRec& b, const btTransform& bodyPose);
    btTransform ColliderTransform(const ColliderRec& c) const;
    void PlaceBody(BodyRec& b, const btTransform& bodyPose, bool teleport);
    void PlaceFollowers(BodyRec& b, const btTransform& bodyPose, bool teleport);
    void BuildShape(ColliderRec& c, bool forceConvex);
    void DetachMain(BodyRec& b);
    void MarkDirty(uint32_t body);
    void FlushDirty();
    // Placing a body leaves its bounds to be worked out before the next query or step, so that a body
    // placed several times in between, or a moving one that the step works out anyway, costs it once.
    void NotePlaced(BodyRec& b);
    void RefreshPlacedBounds(bool leaveToStep);
    // A query sees the layout and the bounds as they are now.
    void PrepareQuery() {
        FlushDirty();
        RefreshPlacedBounds(false);
    }
    void Rebuild(uint32_t body);
    void ApplyMassAndType(BodyRec& b);
    void ApplyDamping(BodyRec& b);
    void ApplyGravity(BodyRec& b);
    void AddFollower(ColliderRec& c, const BodyRec& b, uint32_t colliderIndex);
    void RemoveFollower(ColliderRec& c);
    void ForgetPairsOf(uint32_t collider);
    void UpdateMovingLists(uint32_t body, BodyType oldType, BodyType newType);
    void RefreshAllFiltering();
    void CollectContacts();
    btVector3 ProjectAngular(const BodyRec& b, const btVector3& w) const;

    bool Sweep(const ShapeDesc& shape, const Pose& start, Vec3 direction, float maxDistance,
               const QueryFilter& filter, bool all, QueryHit* hit, std::vector<QueryHit>* out);
    bool Ray(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter, bool all,
             QueryHit* hit, std::vector<QueryHit>* out);
    // The colliders a convex probe meets, each once, in the order they are found.
    void CollectOverlaps(btCollisionObject& probe, const QueryFilter& filter, std::vector<uint32_t>& out);
    // A collider met by a probe is noted once per query, if the filter takes it.
    bool OverlapWanted(int collider, const QueryFilter& filter, uint32_t stamp) const;
    void MarkOverlap(int collider, uint32_t stamp, std::vector<uint32_t>& out);
    void NoteOverlap(int collider, const QueryFilter& filter, uint32_t stamp, std::vector<uint32_t>& out);
    uint32_t NextStamp();
    bool StartsInside(int collider, const btVector3& point) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    // Every Bullet object this server makes: it remembers the placement its bounds were last worked out for.
    class BoundedBody final : public btRigidBody {
      public:
        using btRigidBody::btRigidBody;
        int boundsRevision = -1;
        int savedRevision = -1;  // a kinematic body's revision when its velocity was last worked out
        bool standing = false;   // ... and it had not been placed since the step before: it is zero

        // Bullet's velocity for a kinematic body over its move since the last step. Most moves do not
        // turn the body, and for those the rotation sums (a matrix inverse, a quaternion and an arc
        // cosine) are skipped: the turn is exactly none, which the sums find the long way.
        void SaveKinematicState(btScalar timeStep) {
            if (getMotionState()) getMotionState()->getWorldTransform(m_worldTransform);
            btVector3 linear;
            btVector3 angular(0, 0, 0);
            if (m_worldTransform.getBasis() == m_interpolationWorldTransform.getBasis())
                linear = (m_worldTransform.getOrigin() - m_interpolationWorldTransform.getOrigin()) / timeStep;
            else
                btTransformUtil::calculateVelocity(m_interpolationWorldTransform, m_worldTransform, timeStep,
                                                   linear, angular);
            setLinearVelocity(linear);
            setAngularVelocity(angular);
            setInterpolationLinearVelocity(linear);
            setInterpolationAngularVelocity(angular);
            m_interpolationWorldTransform = m_worldTransform;
        }
    };
    // Bullet's world, but a kinematic or static object's bounds are worked out again only when it was
    // placed or given a shape since they last were. Bullet works them out for every awake object at every
    // step; this server places moved objects before each query and works their bounds out then, so at the
    // step most of them stand where their bounds were made. A dynamic body moves inside the step without
    // telling, so its bounds are always worked out again.
    class World final : public btDiscreteDynamicsWorld {
      public:
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

        // Works an object's bounds out and remembers the placement they are for.
        void Refresh(btCollisionObject* o) {
            updateSingleAabb(o);
            static_cast<BoundedBody*>(o)->boundsRevision = o->getUpdateRevisionInternal();
        }

        void updateAabbs() override {
            for (int i = 0; i < m_collisionObjects.size(); ++i) {
                btCollisionObject* o = m_collisionObjects[i];
                if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
                if (!o->isStaticOrKinematicObject() ||
                    static_cast<BoundedBody*>(o)->boundsRevision != o->getUpdateRevisionInternal())
                    Refresh(o);
            }
        }

        // Bullet works out every kinematic body's velocity from its move at every step. Most of them stand
        // still for many steps (parked, or pooled and waiting): one that has not been placed since it was
        // found standing keeps its zero velocity without the sums.
        void saveKinematicState(btScalar timeStep) override {
            if (timeStep == btScalar(0)) return;
            for (int i = 0; i < m_collisionObjects.size(); ++i) {
                btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
                if (!body || !body->isKinematicObject() || body->getActivationState() == ISLAND_SLEEPING)
                    continue;
                auto* b = static_cast<BoundedBody*>(body);
                if (b->savedRevision != body->getUpdateRevisionInternal()) {
                    b->SaveKinematicState(timeStep);
                    b->standing = false;
                } else if (b->standing) {
                    continue;
                } else {
                    // Not placed since the last step: it stands where that step left it.
                    const btVector3 zero(0, 0, 0);
                    body->setLinearVelocity(zero);
                    body->setAngularVelocity(zero);
                    body->setInterpolationLinearVelocity(zero);
                    body->setInterpolationAngularVelocity(zero);
                    b->standing = true;
                }
                b->savedRevision = body->getUpdateRevisionInternal();
            }
        }
    };
    std::unique_ptr<World> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<BodyRec> bodies_;
    std::vector<uint32_t> freeBodies_;
    std::vector<ColliderRec> colliders_;
    std::vector<uint32_t> freeColliders_;
    std::vector<uint32_t> dirty_;
    std::vector<uint32_t> placed_;  // bodies with bounds pending, in the order they were placed
    std::vector<uint32_t> kinematic_;
    std::vector<uint32_t> dynamic_;
    std::array<uint32_t, 32> layerMatrix_;  // bit b of row a: layers a and b meet
    float dragStep_ = 0;                    // the step the Bullet damping values were converted for

    // Pairs touching in the last step, sorted by key; the current step's while it is being collected.
    struct Tracked {
        uint64_t key;
        uint32_t a, b;
        bool trigger;
        uint32_t firstPoint, pointCount;
        btVector3 relativeVelocity;
    };
    std::vector<Tracked> previous_;
    std::vector<Tracked> current_;
    std::vector<ContactPoint> currentPoints_;
    std::vector<ContactPair> pairs_;
    std::vector<ContactPoint> points_;

    // Per-collider marks for de-duplicating query results without allocating.
    std::vector<uint32_t> stamps_;
    uint32_t stamp_ = 0;
    std::vector<uint32_t> scratch_;
    std::vector<uint32_t> excluded_;
};

}  // namespace platform::physics
