/*
 * Keeps a physics server's bodies and colliders in step with scene nodes, and turns the server's
 * results back into node placements, messages and query hits. Components register into reusable
 * slots; a collider hangs either on the nearest registered rigid body at or above its node, or on
 * a body of its own. Step runs in a fixed order: sync changed nodes, apply requested moves, step
 * the server, write placements back, then send messages, so handlers see nodes already updated.
 * Recorded transform versions tell a change still to be sent from one the server already has.
 * Slots stay put while their arrays may move, so other code should hold slot numbers, not
 * references.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// NaN and infinity become 0 and a negative value loses its sign, so -2 gives 2. Sizes built from
// it therefore reach the server without a sign.
float Sane(float v) {
    return std::isfinite(v) ? std::fabs(v) : 0.0f;
}
Vector3 Abs(Vector3 v) {
    return {Sane(v.x), Sane(v.y), Sane(v.z)};
}
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The slot takes the high 32 bits and the generation the low 32: slot 3 with generation 2 gives
// 0x0000000300000002. ColliderOf takes it apart again.
uint64_t Encode(int slot, uint32_t generation) {
    return (uint64_t(uint32_t(slot)) << 32) | generation;
}

// World placement without scale; scale reaches the server only through shapes and local poses.
pp::Pose PoseOf(const Transform* t) {
    return {ToServer(t->position()), ToServer(t->rotation())};
}

// A sphere centred on its node looks the same at any rotation, so SyncCollider can leave out a
// pose update when such a node only turns.
bool Turnless(const Collider::ShapeInfo& info) {
    return info.kind == Collider::ShapeInfo::Kind::Sphere && info.center == Vector3::zero();
}

bool Same(const pp::Pose& a, const pp::Pose& b) {
    return FromServer(a.position) == FromServer(b.position) &&
           FromServer(a.rotation) == FromServer(b.rotation);
}

// Drops bit 0 and keeps the six bits above it: 14 becomes 7, 126 becomes 63, and 1 becomes 0.
uint8_t Locks(int constraints) {
    return static_cast<uint8_t>((constraints >> 1) & 0x3F);
}

}  // namespace

PhysicsWorld::PhysicsWorld() : server_(pp::CreateBulletPhysicsServer()) {
    bodies_.reserve(256);
    colliders_.reserve(1024);
    hits.reserve(64);
    contactsA_.reserve(16);
    contactsB_.reserve(16);
}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world must not call back into it.
    for (ColliderSlot& s : colliders_)
        if (s.collider) {
            // A component whose world_ is null can register again later, since Register turns away
            // one that still has a world.
            s.collider->world_ = nullptr;
            s.collider->slot_ = -1;
        }
    for (BodySlot& s : bodies_)
        if (s.rb) {
            s.rb->world_ = nullptr;
            s.rb->slot_ = -1;
        }
}

// Null when there is no current runtime or it holds no physics system, so callers have to check
// before use.
PhysicsWorld* PhysicsWorld::Current() {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    PhysicsSystem* system = rt->GetSystem<PhysicsSystem>();
    return system ? &system->world() : nullptr;
}

// Takes the slot freed last, or grows the array. Growing can move every BodySlot, so take a
// reference only after this call, as Register does. A reused slot still holds old values that the
// caller must reset.
int PhysicsWorld::AllocateBody() {
    if (!freeBodies_.empty()) {
        const int s = freeBodies_.back();
        freeBodies_.pop_back();
        return s;
    }
    bodies_.emplace_back();
    return static_cast<int>(bodies_.size() - 1);
}

int PhysicsWorld::AllocateCollider() {
    if (!freeColliders_.empty()) {
        const int s = freeColliders_.back();
        freeColliders_.pop_back();
        return s;
    }
    colliders_.emplace_back();
    return static_cast<int>(colliders_.size() - 1);
}

// ---- registration ----

pp::BodyDesc PhysicsWorld::MakeBody(const Rigidbody* rb) const {
    // Reads the component's settings as they are at registration, so the new body starts with
    // whatever was set on it before then.
    pp::BodyDesc d;
    d.type = rb->isKinematic_ ? pp::BodyType::Kinematic : pp::BodyType::Dynamic;
    d.pose = PoseOf(rb->transform());
    d.mass = rb->mass_;
    d.useGravity = rb->useGravity_;
    d.locks = Locks(rb->constraints_);
    d.linearDrag = rb->drag_;
    d.angularDrag = rb->angularDrag_;
    return d;
}

// Does nothing for a body already in a world. world_ and slot_ must be set before AdoptColliders
// runs: NearestBody accepts only bodies whose world_ is this one, and Attach finds the server body
// through slot_.
void PhysicsWorld::Register(Rigidbody* rb) {
    if (rb->world_) return;
    const int s = AllocateBody();
    BodySlot& b = bodies_[s];
    b.rb = rb;
    b.transform = rb->transform();
    nodes_[static_cast<size_t>(WatchNode(b.transform))].body = s;
    b.colliders.clear();
    // A reused slot may still carry a move asked for by its former owner; without this reset the
    // next Step would apply it to the new body.
    b.hasMovePosition = b.hasMoveRotation = b.moved = false;
    rb->world_ = this;
    rb->slot_ = s;
    b.id = server_->CreateBody(MakeBody(rb));
    // The body was just created at this placement, so the SyncBody calls made while attaching
    // colliders find nothing to send.
    b.version = rb->transform()->version();
    // Colliders on this object or below that had no nearer body now move with this one.
    AdoptColliders(rb, rb->gameObject());
}

// Walks the active objects from `go` down, as GetComponentsInChildren would, without making a list: a pooled
// body comes back every time its object is switched on.
void PhysicsWorld::AdoptColliders(Rigidbody* rb, GameObject* go) {
    if (!go->activeInHierarchy()) return;
    const auto& components = go->components();
    for (size_t i = 0; i < components.size(); ++i) {
        Collider* c = ComponentCast<Collider>(components[i].get());
        // Colliders not yet registered are passed over, as they find their body in their own
        // Register. One with a nearer body stays with that body, even though the walk goes on
        // below it.
        if (!c || c->isPendingDestroy() || c->world_ != this || NearestBody(c) != rb) continue;
        // Detach does nothing for a slot already waiting in orphans_, so this pair serves both
        // attached and waiting colliders.
        Detach(c->slot_);
        Attach(c->slot_);
    }
    const auto& children = go->transform()->children();
    for (size_t i = 0; i < children.size(); ++i) AdoptColliders(rb, children[i]->gameObject());
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    if (rb->world_ != this) return;
    const int s = rb->slot_;
    BodySlot& b = bodies_[s];
    // Its colliders fall to a body further up or become static at the next look at the world, unless they
    // leave first: when the whole object goes, they do, and nothing is built for nothing.
    while (!b.colliders.empty()) {
        // Detach takes the slot out of b.colliders, which is what brings this loop to its end.
        const int c = b.colliders.back();
        Detach(c);
        orphans_.push_back(c);
    }
    server_->DestroyBody(b.id);
    b.id = {};
    b.rb = nullptr;
    // The tag has to be used before UnwatchNode, which may take it from the node and free it for
    // another.
    nodes_[static_cast<size_t>(b.transform->watchTag())].body = -1;
    UnwatchNode(b.transform);
    b.transform = nullptr;
    if (++b.generation == 0) b.generation = 1;
    freeBodies_.push_back(s);
    rb->world_ = nullptr;
    rb->slot_ = -1;
}

// A slot can be listed twice: its body leaves, a new body adopts it, and that one leaves too
// before the next sync. The first entry attaches it and the second is skipped because it then has
// an id.
void PhysicsWorld::AttachOrphans() {
    for (size_t i = 0; i < orphans_.size(); ++i) {
        const int c = orphans_[i];
        if (colliders_[c].collider && !colliders_[c].id) Attach(c);
    }
    orphans_.clear();
}

// The slot and the node's list are filled before Attach, which reads the collider from the slot.
// Registering twice has no effect.
void PhysicsWorld::Register(Collider* c) {
    if (c->world_) return;
    const int s = AllocateCollider();
    colliders_[s].collider = c;
    colliders_[s].transform = c->transform();
    colliders_[s].object = c->gameObject();
    nodes_[static_cast<size_t>(WatchNode(c->transform()))].colliders.push_back(s);
    c->world_ = this;
    c->slot_ = s;
    Attach(s);
}

// Gives a node one tag, an index into nodes_, shared by its body and all its colliders. Each
// registration calls this once and is matched by one UnwatchNode: a node with a body and two
// colliders is watched three times under one tag.
int PhysicsWorld::WatchNode(Transform* t) {
    int tag = t->watchTag();
    if (tag < 0) {
        if (!freeNodes_.empty()) {
            tag = freeNodes_.back();
            freeNodes_.pop_back();
        } else {
            tag = static_cast<int>(nodes_.size());
            nodes_.emplace_back();
        }
    }
    t->Watch(tag);
    return tag;
}

// The tag is read first because Unwatch may clear it. Only when the node reports no tag afterwards
// is the entry emptied and its number put up for reuse; until then other components on the node
// still need it.
void PhysicsWorld::UnwatchNode(Transform* t) {
    const int tag = t->watchTag();
    t->Unwatch();
    if (t->watchTag() < 0 && tag >= 0) {
        // Emptied, not replaced: the next node watched with this tag reuses the list's storage.
        WatchedNode& node = nodes_[static_cast<size_t>(tag)];
        node.body = -1;
        node.colliders.clear();
        freeNodes_.push_back(tag);
    }
}

// Undoes Register in an order that matters: the server objects go while the slot still knows them,
// and the node's list is edited while its tag is still valid.
void PhysicsWorld::Unregister(Collider* c) {
    if (c->world_ != this) return;
    const int s = c->slot_;
    Detach(s);
    // The slot may be waiting for a body; it must not stay listed once it can be handed to another
    // collider.
    std::erase(orphans_, s);
    ColliderSlot& cs = colliders_[s];
    Transform* t = c->transform();
    nodes_[static_cast<size_t>(t->watchTag())].colliders.erase(s);
    UnwatchNode(t);
    if (cs.mesh) std::erase(meshColliders_, s);
    cs.collider = nullptr;
    cs.transform = nullptr;
    cs.object = nullptr;
    cs.mesh = nullptr;
    // Raising the generation makes user data given out for the former collider fail in ColliderOf.
    // A wrap to 0 is moved on to 1.
    if (++cs.generation == 0) cs.generation = 1;
    freeColliders_.push_back(s);
    c->world_ = nullptr;
    c->slot_ = -1;
}

// Starts at the collider's own node and goes up. A rigid body not registered in this world is
// passed over, so its colliders belong to the next registered one above, or to none.
Rigidbody* PhysicsWorld::NearestBody(const Collider* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->world_ == this) return rb;
    return nullptr;
}

// The server's shapes have no scale of their own, so it is multiplied in here, and a change of
// scale needs a new shape.
pp::ShapeDesc PhysicsWorld::MakeShape(const Collider* c, Vector3 scale) {
    const Collider::ShapeInfo info = c->shapeInfo();
    const Vector3 a = Abs(scale);
    pp::ShapeDesc s;
    switch (info.kind) {
        case Collider::ShapeInfo::Kind::Box: {
            // Size (2, 4, 6) under scale (1, -2, 0.5) becomes (2, 8, 3), hence half extents (1, 4,
            // 1.5).
            const Vector3 size = Vector3::Scale(Abs(info.size), a);
            s.type = pp::ShapeType::Box;
            s.halfExtents = ToServer(size * 0.5f);
            break;
        }
        case Collider::ShapeInfo::Kind::Sphere:
            s.type = pp::ShapeType::Sphere;
            // A sphere cannot be stretched, so the largest axis counts: radius 0.5 under scale (1,
            // 3, 2) gives 1.5.
            s.radius = Sane(info.radius) * std::max({a.x, a.y, a.z});
            break;
        case Collider::ShapeInfo::Kind::Capsule: {
            // The height follows the scale of the capsule's own axis and the radius the larger of
            // the other two. With direction 1, radius 0.5, height 2 and scale (2, 3, 1), the
            // radius becomes 1 and the height 6. A direction outside 0 to 2 is clamped.
            const int d = std::clamp(info.direction, 0, 2);
            s.type = pp::ShapeType::Capsule;
            s.axis = d;
            s.radius = Sane(info.radius) * std::max(a[(d + 1) % 3], a[(d + 2) % 3]);
            s.height = Sane(info.height) * a[d];
            break;
        }
        case Collider::ShapeInfo::Kind::Mesh: {
            s.type = info.convex ? pp::ShapeType::ConvexMesh : pp::ShapeType::TriangleMesh;
            // The buffer is shared by all calls, and callers here pass each shape to the server
            // before making another. Vertices take the signed scale, so a negative axis mirrors
            // the mesh. Without a mesh the lists stay empty.
            meshVertices_.clear();
            if (info.mesh) {
                for (Vector3 v : info.mesh->vertices)
                    meshVertices_.push_back(ToServer(Vector3::Scale(v, scale)));
                s.indices = info.mesh->triangles;
            }
            s.vertices = meshVertices_;
            break;
        }
    }
    return s;
}

// Where the collider sits relative to its server body. On the body's own node, or with no rigid
// body, that is just the scaled centre without rotation. Below a body, the world centre is turned
// into the body's unscaled frame: with an unrotated body at (1, 0, 0) and the centre at (1, 2, 0),
// it is (0, 2, 0).
pp::Pose PhysicsWorld::LocalPose(const Collider* c, const Rigidbody* rb, Vector3 scale) const {
    const Vector3 center = c->shapeInfo().center;
    if (!rb || rb->gameObject() == c->gameObject()) return {ToServer(Vector3::Scale(center, scale)), {}};
    const Transform* ct = c->transform();
    const Transform* rt = rb->transform();
    const Quaternion inverse = Quaternion::Inverse(rt->rotation());
    return {ToServer(inverse * (ct->TransformPoint(center) - rt->position())),
            ToServer(inverse * ct->rotation())};
}

// Builds the server side of a slot that has none; call Detach first if it has, or the old ids are
// overwritten and lost. The values noted in the slot are what SyncCollider later compares against
// to find changes.
void PhysicsWorld::Attach(int slot) {
    ColliderSlot& cs = colliders_[slot];
    const Collider* c = cs.collider;
    const Transform* t = c->transform();
    Rigidbody* rb = NearestBody(c);
    cs.carried.valid = false;  // what is worked out below is the start
    cs.version = t->version();
    cs.parent = t->parent();
    cs.scale = t->lossyScale();
    cs.layer = c->gameObject()->layer();
    const Collider::ShapeInfo info = c->shapeInfo();
    SetMesh(cs, slot, info.mesh);
    cs.turnless = Turnless(info);
    if (info.kind == Collider::ShapeInfo::Kind::Mesh && !info.convex &&
        (c->isTrigger_ || (rb && !rb->isKinematic_)))
        Debug::LogWarning(
            "Mesh collider of \"" + c->gameObject()->name() +
            "\" is not convex; as a trigger or on a dynamic rigid body it acts as its convex hull.");

    pp::ColliderDesc d;
    d.shape = MakeShape(c, cs.scale);
    d.isTrigger = c->isTrigger_;
    d.layer = cs.layer;
    d.material = {c->material_.dynamicFriction, c->material_.bounciness};
    d.userData = Encode(slot, cs.generation);
    if (rb) {
        // The local pose is worked out from the body's current node, so the server's body must be
        // brought to that same placement first.
        SyncBody(rb);
        BodySlot& b = bodies_[rb->slot_];
        d.local = LocalPose(c, rb, cs.scale);
        cs.body = rb->slot_;
        cs.id = server_->AddCollider(b.id, d);
        b.colliders.push_back(slot);
    } else {
        pp::BodyDesc body;
        body.pose = PoseOf(t);
        // Meaningful only for a collider with its own body: SyncCollider compares it to see
        // whether a turnless sphere really moved.
        cs.placedAt = FromServer(body.pose.position);
        cs.ownBody = server_->CreateBody(body);
        d.local = LocalPose(c, nullptr, cs.scale);
        cs.body = -1;
        cs.id = server_->AddCollider(cs.ownBody, d);
    }
    cs.local = d.local;
}

// Removes the server objects but keeps the slot, its collider and the node watch, so Attach can
// follow at once or later. A second call does nothing, because the id is already empty.
void PhysicsWorld::Detach(int slot) {
    ColliderSlot& cs = colliders_[slot];
    if (!cs.id) return;
    server_->RemoveCollider(cs.id);
    if (cs.ownBody) server_->DestroyBody(cs.ownBody);
    if (cs.body >= 0) bodies_[cs.body].colliders.erase(slot);
    cs.id = {};
    cs.ownBody = {};
    cs.body = -1;
}

// Replaces the shape in place, keeping the collider's id. A slot without an id needs nothing,
// since Attach reads the shape afresh.
void PhysicsWorld::Reshape(int slot) {
    ColliderSlot& cs = colliders_[slot];
    if (!cs.id) return;
    const Collider* c = cs.collider;
    cs.scale = c->transform()->lossyScale();
    const Collider::ShapeInfo info = c->shapeInfo();
    SetMesh(cs, slot, info.mesh);
    cs.turnless = Turnless(info);
    server_->SetShape(cs.id, MakeShape(c, cs.scale));
    // Scale and centre also enter into the local pose, so it is worked out again and sent only if
    // it differs.
    const pp::Pose local = LocalPose(c, cs.body >= 0 ? bodies_[cs.body].rb : nullptr, cs.scale);
    if (!Same(local, cs.local)) {
        cs.local = local;
        server_->SetLocalPose(cs.id, local);
    }
}

void PhysicsWorld::ShapeChanged(Collider* c) {
    if (c->world_ == this) Reshape(c->slot_);
}

// A collider waiting for a body has no id and is skipped; Attach reads the flag later.
// MaterialChanged relies on the same.
void PhysicsWorld::TriggerChanged(Collider* c) {
    if (c->world_ == this && colliders_[c->slot_].id)
        server_->SetTrigger(colliders_[c->slot_].id, c->isTrigger_);
}

void PhysicsWorld::MaterialChanged(Collider* c) {
    if (c->world_ == this && colliders_[c->slot_].id)
        server_->SetMaterial(colliders_[c->slot_].id,
                             {c->material_.dynamicFriction, c->material_.bounciness});
}

// Sends any pending node change first, so the body changes type at the node's current placement.
void PhysicsWorld::BodyTypeChanged(Rigidbody* rb) {
    if (rb->world_ != this) return;
    SyncBody(rb);
    server_->SetType(body(rb), rb->isKinematic_ ? pp::BodyType::Kinematic : pp::BodyType::Dynamic);
}

pp::BodyId PhysicsWorld::body(const Rigidbody* rb) const {
    return rb->world_ == this ? bodies_[rb->slot_].id : pp::BodyId{};
}

pp::ColliderId PhysicsWorld::collider(const Collider* c) const {
    return c->world_ == this ? colliders_[c->slot_].id : pp::ColliderId{};
}

// Answers from the last attach rather than from the hierarchy, so a change of parent shows only
// once SyncCollider has handled it.
Rigidbody* PhysicsWorld::attachedRigidbody(const Collider* c) const {
    if (c->world_ != this) return nullptr;
    const int b = colliders_[c->slot_].body;
    return b >= 0 ? bodies_[b].rb : nullptr;
}

// Null for a slot out of range, for one reused since (user data with generation 2 against a slot
// now at 3), and for a collider currently detached. Dispatch and ToHit depend on this to leave out
// colliders that are gone.
Collider* PhysicsWorld::ColliderOf(uint64_t userData) const {
    const size_t slot = static_cast<size_t>(userData >> 32);
    if (slot >= colliders_.size()) return nullptr;
    const ColliderSlot& cs = colliders_[slot];
    return cs.generation == static_cast<uint32_t>(userData) && cs.id ? cs.collider : nullptr;
}

// ---- motion ----

void PhysicsWorld::SyncBody(const Rigidbody* rb) {
    if (rb->world_ != this) return;
    BodySlot& b = bodies_[rb->slot_];
    const Transform* t = b.transform;
    if (t->version() == b.version) return;
    b.version = t->version();
    server_->SetPose(b.id, PoseOf(t));
}

// Acts at once on both node and server. The version is noted after the write, so the next sync
// does not send the same placement again. A position that is not finite is refused and nothing
// changes.
void PhysicsWorld::Teleport(Rigidbody* rb, Vector3 position, Quaternion rotation) {
    if (rb->world_ != this || !Finite(position)) return;
    BodySlot& b = bodies_[rb->slot_];
    Transform* t = rb->transform();
    t->SetPositionAndRotation(position, rotation);
    server_->SetPose(b.id, PoseOf(t));
    b.version = t->version();
}

// Only notes the request for the next Step; a later call before that replaces it. Position and
// rotation are kept apart, so either can be asked for alone.
void PhysicsWorld::MovePosition(Rigidbody* rb, Vector3 position) {
    if (rb->world_ != this || !Finite(position)) return;
    BodySlot& b = bodies_[rb->slot_];
    b.hasMovePosition = true;
    b.movePosition = position;
}

void PhysicsWorld::MoveRotation(Rigidbody* rb, Quaternion rotation) {
    if (rb->world_ != this) return;
    BodySlot& b = bodies_[rb->slot_];
    b.hasMoveRotation = true;
    b.moveRotation = rotation.normalized();
}

// ---- stepping ----

void PhysicsWorld::SyncCollider(int slot) {
    ColliderSlot& cs = colliders_[slot];
    const Collider* c = cs.collider;
    const int layer = cs.object->layer();
    if (layer != cs.layer) {
        cs.layer = layer;
        server_->SetLayer(cs.id, layer);
    }
    if (cs.mesh && cs.mesh->version() != cs.meshVersion) {
        Reshape(slot);
        return;
    }
    const Transform* t = cs.transform;
    if (t->version() == cs.version) return;
    cs.version = t->version();
    if (t->parent() != cs.parent) {
        cs.parent = t->parent();
        const Rigidbody* now = cs.body >= 0 ? bodies_[cs.body].rb : nullptr;
        // A new parent does not have to mean a new body. Only a different nearest body needs a
        // rebuild; otherwise the placement checks below are enough.
        if (NearestBody(c) != now) {
            Detach(slot);
            Attach(slot);
            return;
        }
    }
    if (cs.body >= 0 && CarriedAlong(cs)) return;
    // Reshape also refreshes the local pose, so the other branch handles only a move or turn at
    // unchanged scale.
    if (t->lossyScale() != cs.scale) {
        Reshape(slot);
    } else if (cs.body >= 0) {
        // Only a collider below its body can move relative to it.
        const Rigidbody* rb = bodies_[cs.body].rb;
        if (rb->gameObject() != c->gameObject()) {
            const pp::Pose local = LocalPose(c, rb, cs.scale);
            if (!Same(local, cs.local)) {
                cs.local = local;
                server_->SetLocalPose(cs.id, local);
            }
        }
    }
    if (!cs.ownBody) return;
    const Vector3 position = t->position();
    // A centred sphere spinning in place ends here without a call to the server.
    if (cs.turnless && position == cs.placedAt) return;
    cs.placedAt = position;
    server_->SetPose(cs.ownBody, {ToServer(position), ToServer(t->rotation())});
}

// A collider on its body's node, or on a direct child of it, keeps its place and size on the body while only
// the body moves: its node's local placement, the body node's local scale and the body node's parent are as
// they were, and that parent scales alike on every axis (or there is none), so that a turn of the body shears
// nothing. Then the body's move, written back or made by the game, changes nothing to sync, and the sums
// of world placements (each node's matrix made anew) are skipped. Anything else takes the full way, and
// notes what it saw for the next time.
bool PhysicsWorld::CarriedAlong(ColliderSlot& cs) const {
    const Transform* t = cs.transform;
    const Transform* bodyNode = bodies_[static_cast<size_t>(cs.body)].transform;
    const bool onBody = t == bodyNode;
    // With further nodes between collider and body, any of them could have moved, so the shortcut
    // is not taken and the old notes are dropped.
    if (!onBody && t->parent() != bodyNode) {
        cs.carried.valid = false;
        return false;
    }
    const Transform* parent = bodyNode->parent();
    ColliderSlot::Carried now;
    // On the body's own node these three fields keep their defaults in both records, so they
    // compare equal.
    if (!onBody) {
        now.localPosition = t->localPosition();
        now.localScale = t->localScale();
        now.localRotation = t->localRotation();
    }
    now.bodyScale = bodyNode->localScale();
    now.bodyParent = parent;
    now.bodyParentVersion = parent ? parent->version() : 0;
    now.valid = true;
    auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    const ColliderSlot::Carried& was = cs.carried;
    const bool unchanged = was.valid && same(now.localPosition, was.localPosition) &&
                           same(now.localScale, was.localScale) && same(now.bodyScale, was.bodyScale) &&
                           now.localRotation.x == was.localRotation.x &&
                           now.localRotation.y == was.localRotation.y &&
                           now.localRotation.z == was.localRotation.z &&
                           now.localRotation.w == was.localRotation.w && now.bodyParent == was.bodyParent &&
                           now.bodyParentVersion == was.bodyParentVersion;
    // The first look after Attach finds no valid notes, takes the full way and records them; the
    // next look with the same values can return true here.
    if (unchanged) return was.evenParent;  // the parent's version holds its scale as it was too
    if (parent) {
        const Vector3 s = parent->lossyScale();
        // A parent scale of (2, 2, 2) allows the shortcut, while (1, 2, 1) sends each later move
        // of the body the full way.
        now.evenParent = s.x == s.y && s.y == s.z;
    }
    cs.carried = now;
    return false;
}

// Keeps meshColliders_ equal to the slots that have a mesh, each once: a slot enters on going from
// none to some and leaves on the reverse. Swapping one mesh for another leaves the list alone.
void PhysicsWorld::SetMesh(ColliderSlot& cs, int slot, const Mesh* mesh) {
    if (mesh && !cs.mesh) meshColliders_.push_back(slot);
    if (!mesh && cs.mesh) std::erase(meshColliders_, slot);
    cs.mesh = mesh;
    cs.meshVersion = mesh ? mesh->version() : 0;
}

void PhysicsWorld::SyncTransforms() {
    // Orphans come first, because slots without an id are skipped by the collider pass below.
    if (!orphans_.empty()) AttachOrphans();
    // What sits on the nodes changed since the last look, in slot order as a look at every one would go.
    Transform::TakeWatchedChanges(changed_);
    syncBodies_.clear();
    syncColliders_.clear();
    for (const Transform* t : changed_) {
        const int tag = t->watchTag();
        // A node may have lost its watch since it was listed as changed.
        if (tag < 0 || tag >= static_cast<int>(nodes_.size())) continue;
        const WatchedNode& node = nodes_[static_cast<size_t>(tag)];
        if (node.body >= 0) syncBodies_.push_back(node.body);
        syncColliders_.insert(syncColliders_.end(), node.colliders.begin(), node.colliders.end());
    }
    // Editing a mesh does not touch the node, so mesh colliders are looked at in each sync to
    // compare mesh versions.
    syncColliders_.insert(syncColliders_.end(), meshColliders_.begin(), meshColliders_.end());
    // A slot can arrive both through its node and through the mesh list: 7, 2, 7 becomes 2, 7.
    // Sorting also makes the order of server calls independent of the order in which nodes
    // changed.
    for (std::vector<int>* list : {&syncBodies_, &syncColliders_}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    for (int b : syncBodies_)
        if (bodies_[static_cast<size_t>(b)].rb) SyncBody(bodies_[static_cast<size_t>(b)].rb);
    for (int c : syncColliders_)
        if (colliders_[static_cast<size_t>(c)].collider && colliders_[static_cast<size_t>(c)].id)
            SyncCollider(c);
}

// Requests are applied after the sync, so they win over a node change made before the same step.
// Kinematic bodies go through MoveKinematic, while dynamic ones are placed directly.
void PhysicsWorld::Step(float dt) {
    SyncTransforms();
    for (BodySlot& b : bodies_) {
        if (!b.rb || !(b.hasMovePosition || b.hasMoveRotation)) continue;
        const bool kinematic = b.rb->isKinematic_;
        b.targetPosition = b.movePosition;
        if (!b.hasMoveRotation) {
            // A move without a turn keeps the body's rotation as it is (and saves converting it).
            if (kinematic)
                server_->MoveKinematic(b.id, ToServer(b.targetPosition));
            else
                server_->SetPosition(b.id, ToServer(b.targetPosition));
        } else {
            // Just synced, the node holds the body's placement for whatever the move leaves as it is.
            if (!b.hasMovePosition) b.targetPosition = b.transform->position();
            b.targetRotation = b.moveRotation;
            const pp::Pose target{ToServer(b.targetPosition), ToServer(b.targetRotation)};
            if (kinematic)
                server_->MoveKinematic(b.id, target);
            else
                server_->SetPose(b.id, target);
        }
        // Only kinematic bodies need this mark: WriteBack reads dynamic ones from the server
        // whether or not a move was asked for.
        b.moved = kinematic;
        b.movedRotation = b.hasMoveRotation;
        b.hasMovePosition = b.hasMoveRotation = false;
    }
    server_->Step(dt);
    WriteBack();
    Dispatch();
}

void PhysicsWorld::WriteBack() {
    // The server holds these placements already: a node written back is not listed as changed for the
    // next look (nodes below a moved body are, and anything else that changes it later).
    for (BodySlot& b : bodies_) {
        if (!b.rb) continue;
        Transform* t = b.transform;
        // A kinematic node gets the requested target, not a pose read from the server, and without
        // a request it is left as the game placed it.
        if (b.rb->isKinematic_) {
            if (!b.moved) continue;
            b.moved = false;
            t->WriteAsWatcher([&](Transform& node) {
                if (b.movedRotation)
                    node.SetPositionAndRotation(b.targetPosition, b.targetRotation);
                else
                    node.SetPosition(b.targetPosition);
            });
        } else {
            const pp::Pose p = server_->pose(b.id);
            t->WriteAsWatcher([&](Transform& node) {
                node.SetPositionAndRotation(FromServer(p.position), FromServer(p.rotation));
            });
        }
        // Taken after the write, so SyncBody does not send the server its own result back.
        b.version = t->version();
        // Colliders on the body's own object keep their place on it; no need to look at them again.
        for (int c : b.colliders)
            if (colliders_[c].transform == t) colliders_[c].version = b.version;
    }
}

// Calls message with each behaviour that should hear it. The second object is checked when its
// turn comes, so a handler on the first that switches it off keeps it from hearing.
template <class F>
void PhysicsWorld::Deliver(const Collider* self, F&& message) {
    // The collider's object first, then its rigid body's object when that is another one. Disabled
    // behaviours hear it too, so that one can switch itself on in response; ones being destroyed do not.
    GameObject* objects[2] = {self->gameObject(), nullptr};
    if (const Rigidbody* rb = attachedRigidbody(self); rb && rb->gameObject() != objects[0])
        objects[1] = rb->gameObject();
    for (GameObject* go : objects) {
        if (!go || !go->activeInHierarchy() || go->isPendingDestroy()) continue;
        // By index: a handler may add components; and it may switch the object off, which ends the round.
        const auto& components = go->components();
        for (size_t i = 0; i < components.size() && go->activeInHierarchy(); ++i)
            if (Behaviour* b = ComponentCast<Behaviour>(components[i].get()); b && !b->isPendingDestroy())
                message(b);
    }
}

void PhysicsWorld::Dispatch() {
    const std::span<const pp::ContactPair> pairs = server_->contactPairs();
    const std::span<const pp::ContactPoint> points = server_->contactPoints();
    for (const pp::ContactPair& p : pairs) {
        Collider* a = ColliderOf(p.userA);
        Collider* b = ColliderOf(p.userB);
        // Handlers of earlier pairs may have removed a collider, so each pair is looked up again
        // just before its messages.
        if (!a || !b) continue;
        // A handler may switch either party off; nothing more is said about a collider that left.
        auto stillIn = [&] { return ColliderOf(p.userA) == a && ColliderOf(p.userB) == b; };
        if (p.trigger) {
            auto tell = [&p](Collider* other) {
                return [&p, other](Behaviour* to) {
                    if (p.phase == pp::ContactPhase::Enter)
                        to->OnTriggerEnter(other);
                    else if (p.phase == pp::ContactPhase::Stay)
                        to->OnTriggerStay(other);
                    else
                        to->OnTriggerExit(other);
                };
            };
            Deliver(a, tell(b));
            if (stillIn()) Deliver(b, tell(a));
            continue;
        }
        // Both lists are filled before any handler runs. The normal is reversed for b: (0, 1, 0)
        // in a's list is (0, -1, 0) in b's.
        contactsA_.clear();
        contactsB_.clear();
        for (uint32_t i = 0; i < p.pointCount; ++i) {
            const pp::ContactPoint& cp = points[p.firstPoint + i];
            contactsA_.push_back({FromServer(cp.point), FromServer(cp.normal), cp.separation, a, b});
            contactsB_.push_back({FromServer(cp.point), -FromServer(cp.normal), cp.separation, b, a});
        }
        auto collisionWith = [this](Collider* other, Vector3 relative,
                                    const std::vector<ContactPoint>& contacts) {
            Collision c;
            c.collider = other;
            c.rigidbody = attachedRigidbody(other);
            // A collider on a child of a rigid body is reported under the body's object, while
            // c.collider still names the one touched.
            c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->gameObject();
            c.transform = c.gameObject->transform();
            c.relativeVelocity = relative;
            c.contacts = contacts;
            return c;
        };
        auto tell = [&p](const Collision& collision) {
            return [&p, &collision](Behaviour* to) {
                if (p.phase == pp::ContactPhase::Enter)
                    to->OnCollisionEnter(collision);
                else if (p.phase == pp::ContactPhase::Stay)
                    to->OnCollisionStay(collision);
                else
                    to->OnCollisionExit(collision);
            };
        };
        // With a moving at (1, 0, 0) and b at (3, 0, 0), a is told (2, 0, 0) and b is told (-2, 0,
        // 0).
        const Vector3 relative = FromServer(p.relativeVelocity);  // b's velocity minus a's
        const Collision forA = collisionWith(b, relative, contactsA_);
        Deliver(a, tell(forA));
        if (!stillIn()) continue;
        // Built only after a's handlers have run, so it names the rigid body that a has by then.
        const Collision forB = collisionWith(a, -relative, contactsB_);
        Deliver(b, tell(forB));
    }
}

// ---- queries ----

pp::QueryFilter PhysicsWorld::Filter(uint32_t layerMask, QueryTriggerInteraction q) const {
    // UseGlobal takes the world's queriesHitTriggers, Collide includes triggers, and any other
    // value leaves them out.
    const bool triggers =
        q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers : q == QueryTriggerInteraction::Collide;
    return {layerMask, triggers};
}

// The collider can be null when the user data no longer resolves, and then rigidbody and transform
// are null too. Otherwise transform is the rigid body's if there is one, else the collider's own.
void PhysicsWorld::ToHit(const pp::QueryHit& in, RaycastHit& out) const {
    out.point = FromServer(in.point);
    out.normal = FromServer(in.normal);
    out.distance = in.distance;
    out.collider = ColliderOf(in.userData);
    out.rigidbody = out.collider ? attachedRigidbody(out.collider) : nullptr;
    out.transform =
        out.rigidbody ? out.rigidbody->transform() : (out.collider ? out.collider->transform() : nullptr);
}

}  // namespace engine
