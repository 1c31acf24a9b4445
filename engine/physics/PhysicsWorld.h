#pragma once
// The world behind the physics facade: which rigid bodies and colliders are in it and their handles in the
// physics server, keeping nodes and bodies in step, and sending each step's messages. Only the sources of
// engine/physics include this header; game code sees the components, Physics and PhysicsSystem.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "platform/physics/IndexList.h"
#include "platform/physics/PhysicsServer.h"

namespace engine {

class Collider;
class GameObject;
class Mesh;
class Rigidbody;
class Transform;

namespace pp = platform::physics;

inline pp::Vec3 ToServer(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline pp::Quat ToServer(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromServer(pp::Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Quaternion FromServer(pp::Quat q) {
    return {q.x, q.y, q.z, q.w};
}

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current runtime's PhysicsSystem; null when there is none.
    static PhysicsWorld* Current();

    pp::PhysicsServer& server() { return *server_; }

    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    void Register(Collider* c);
    void Unregister(Collider* c);

    // Settings of a registered component changed.
    void ShapeChanged(Collider* c);
    void TriggerChanged(Collider* c);
    void MaterialChanged(Collider* c);
    void BodyTypeChanged(Rigidbody* rb);

    pp::BodyId body(const Rigidbody* rb) const;
    pp::ColliderId collider(const Collider* c) const;
    Rigidbody* attachedRigidbody(const Collider* c) const;

    // Takes over the body's node if it moved since the world last saw it.
    void SyncBody(const Rigidbody* rb);
    // Places body and node at once (the body's position and rotation setters).
    void Teleport(Rigidbody* rb, Vector3 position, Quaternion rotation);
    void MovePosition(Rigidbody* rb, Vector3 position);
    void MoveRotation(Rigidbody* rb, Quaternion rotation);

    // One fixed step: nodes to bodies, pending moves, the step, bodies back to nodes, then the messages.
    void Step(float dt);
    // Nodes moved, re-scaled or re-layered since the last look go to the server.
    void SyncTransforms();
    // With the automatic sync off a query looks at the world exactly as the last step left it, colliders
    // waiting to be placed again included: looking must not change what the next step does.
    void SyncForQuery() {
        if (autoSyncTransforms) SyncTransforms();
    }

    pp::QueryFilter Filter(uint32_t layerMask, QueryTriggerInteraction q) const;
    // The collider a server result or pair belongs to; null when it has left the world since.
    Collider* ColliderOf(uint64_t userData) const;
    void ToHit(const pp::QueryHit& in, RaycastHit& out) const;

    bool queriesHitTriggers = true;
    bool autoSyncTransforms = true;
    // Reused by the queries so that the non-allocating ones stay so.
    std::vector<pp::QueryHit> hits;

  private:
    struct BodySlot {
        Rigidbody* rb = nullptr;
        Transform* transform = nullptr;
        uint32_t generation = 1;
        pp::BodyId id;
        uint32_t version = 0;  // of the node when the world last took it over or wrote it
        pp::IndexList<int> colliders;
        bool hasMovePosition = false, hasMoveRotation = false;
        bool moved = false, movedRotation = false;  // this step's kinematic move, and whether it turns
        Vector3 movePosition;
        Quaternion moveRotation;
        Vector3 targetPosition;  // where this step's kinematic move ends
        Quaternion targetRotation;
    };
    struct ColliderSlot {
        // Looked at every step, so kept together at the front.
        const Transform* transform = nullptr;
        const GameObject* object = nullptr;
        uint32_t version = 0;
        int layer = 0;
        const Mesh* mesh = nullptr;
        uint32_t meshVersion = 0;
        pp::ColliderId id;  // invalid while detached
        Collider* collider = nullptr;
        uint32_t generation = 1;
        pp::BodyId ownBody;                 // the static body of a collider without a rigid body
        int body = -1;                      // slot of its rigid body
        const Transform* parent = nullptr;  // a new parent may bring a new rigid body
        Vector3 scale;
        pp::Pose local;
        // A sphere on its node's pivot looks the same however the node turns (a spinning coin): without a
        // rigid body it is placed again only when it moves.
        bool turnless = false;
        Vector3 placedAt;  // where its own body was last placed
        // For a collider on its body's node or a direct child of it: what its place and size on the body
        // follow from, as they were at the last sync (see CarriedAlong).
        struct Carried {
            Vector3 localPosition, localScale, bodyScale;
            Quaternion localRotation;
            const Transform* bodyParent = nullptr;
            uint32_t bodyParentVersion = 0;
            bool evenParent = true;  // the body's parent scales alike on every axis (or there is none)
            bool valid = false;
        };
        Carried carried;
    };

    int AllocateBody();
    int AllocateCollider();
    Rigidbody* NearestBody(const Collider* c) const;
    void AdoptColliders(Rigidbody* rb, GameObject* go);
    void Attach(int slot);
    void Detach(int slot);
    void AttachOrphans();
    void SyncCollider(int slot);
    bool CarriedAlong(ColliderSlot& cs) const;
    void SetMesh(ColliderSlot& cs, int slot, const Mesh* mesh);
    void Reshape(int slot);
    pp::ShapeDesc MakeShape(const Collider* c, Vector3 scale);
    pp::Pose LocalPose(const Collider* c, const Rigidbody* rb, Vector3 scale) const;
    pp::BodyDesc MakeBody(const Rigidbody* rb) const;
    void WriteBack();
    void Dispatch();
    template <class F>
    void Deliver(const Collider* self, F&& message);

    std::unique_ptr<pp::PhysicsServer> server_;
    std::vector<BodySlot> bodies_;
    std::vector<int> freeBodies_;
    std::vector<ColliderSlot> colliders_;
    std::vector<int> freeColliders_;
    std::vector<pp::Vec3> meshVertices_;
    std::vector<int> orphans_;  // colliders whose rigid body left, to be placed again
    std::vector<ContactPoint> contactsA_, contactsB_;

    // The nodes that carry a body or colliders, by the tag each node is watched with: a look at the world
    // syncs only what sits on the nodes changed since the last look (and every mesh collider, whose mesh
    // may change without its node).
    struct WatchedNode {
        int body = -1;
        pp::IndexList<int> colliders;
    };
    int WatchNode(Transform* t);
    void UnwatchNode(Transform* t);
    std::vector<WatchedNode> nodes_;
    std::vector<int> freeNodes_;
    std::vector<int> meshColliders_;
    std::vector<Transform*> changed_;
    std::vector<int> syncBodies_, syncColliders_;
};

}  // namespace engine
