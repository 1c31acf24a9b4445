/*
 * Holds a body's settings and, while world_ is set, passes changes and requests to the physics
 * server under the id the world keeps for the body. Setting changes are stored first and then
 * forwarded, so they last outside a world, whereas velocities, moves and forces given there are
 * dropped. Placement reads let the world take over a moved node before asking the server. Relative
 * and off-centre forces are worked out here and end in AddForce and AddTorque.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
pp::ForceMode ToServer(ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            return pp::ForceMode::Force;
        case ForceMode::Acceleration:
            return pp::ForceMode::Acceleration;
        case ForceMode::Impulse:
            return pp::ForceMode::Impulse;
        case ForceMode::VelocityChange:
            return pp::ForceMode::VelocityChange;
    }
    return pp::ForceMode::Force;
}
}  // namespace

// world_ and slot_ stay at null and -1; if copied, two components would claim one slot and the
// copy's destructor would unregister it.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      mass_(other.mass_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_) {}

Rigidbody::~Rigidbody() {
    // The world's slots hold plain pointers to bodies, so one must not stay registered past its
    // lifetime.
    if (world_) world_->Unregister(this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->Unregister(this);
}

void Rigidbody::SetMass(float mass) {
    // NaN would pass through std::max, so non-finite input is caught first and becomes 1; 0 or -5
    // becomes 1e-7.
    mass_ = std::isfinite(mass) ? std::max(mass, 1e-7f) : 1.0f;
    if (world_) world_->server().SetMass(world_->body(this), mass_);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    if (world_) world_->server().SetUseGravity(world_->body(this), value);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    if (world_) world_->BodyTypeChanged(this);
}

void Rigidbody::SetConstraints(int flags) {
    constraints_ = flags & RigidbodyConstraints::FreezeAll;
    // The flags start at bit 1 and the server's locks at bit 0: FreezePositionY | FreezeRotationZ
    // is 68, sent as 34, which is bits 1 and 5.
    if (world_)
        world_->server().SetLocks(world_->body(this), static_cast<uint8_t>((constraints_ >> 1) & 0x3F));
}

void Rigidbody::SetFreezeRotation(bool value) {
    // Position locks survive either way: with FreezePositionY (4) set, true gives 116 and false
    // gives 4 again.
    SetConstraints(value ? constraints_ | RigidbodyConstraints::FreezeRotation
                         : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::isfinite(drag) ? std::max(drag, 0.0f) : 0.0f;
    if (world_) world_->server().SetDrag(world_->body(this), drag_, angularDrag_);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = std::isfinite(angularDrag) ? std::max(angularDrag, 0.0f) : 0.0f;
    if (world_) world_->server().SetDrag(world_->body(this), drag_, angularDrag_);
}

Vector3 Rigidbody::velocity() const {
    return world_ ? FromServer(world_->server().linearVelocity(world_->body(this))) : Vector3::zero();
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (world_) world_->server().SetLinearVelocity(world_->body(this), ToServer(velocity));
}

Vector3 Rigidbody::angularVelocity() const {
    return world_ ? FromServer(world_->server().angularVelocity(world_->body(this))) : Vector3::zero();
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (world_) world_->server().SetAngularVelocity(world_->body(this), ToServer(velocity));
}

Vector3 Rigidbody::position() const {
    if (!world_) return transform()->position();
    // Without this, a node moved since the last look would still report its old place.
    world_->SyncBody(this);
    return FromServer(world_->server().position(world_->body(this)));
}

Quaternion Rigidbody::rotation() const {
    if (!world_) return transform()->rotation();
    world_->SyncBody(this);
    return FromServer(world_->server().pose(world_->body(this)).rotation);
}

void Rigidbody::SetPosition(Vector3 position) {
    if (world_)
        world_->Teleport(this, position, rotation());
    else
        transform()->SetPosition(position);
}

void Rigidbody::SetRotation(Quaternion rotation) {
    if (world_)
        world_->Teleport(this, position(), rotation);
    else
        transform()->SetRotation(rotation);
}

void Rigidbody::MovePosition(Vector3 position) {
    if (world_) world_->MovePosition(this, position);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (world_) world_->MoveRotation(this, rotation);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (world_) world_->server().AddForce(world_->body(this), ToServer(force), ToServer(mode));
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (world_) world_->server().AddTorque(world_->body(this), ToServer(torque), ToServer(mode));
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    AddForce(force, mode);
    // The lever arm crossed with the force gives the turning part: 10 along z, applied 1 along x
    // from the centre of mass, gives a torque of -10 about y. A force through the centre adds
    // none.
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!world_) return transform()->position();
    world_->SyncBody(this);
    return FromServer(world_->server().worldCenterOfMass(world_->body(this)));
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // Spin adds to the linear velocity: turning at 2 rad/s about y, a point 1 along x from the
    // centre gains -2 along z.
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

}  // namespace engine
