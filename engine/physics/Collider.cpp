/*
 * Links a collider to the physics world and passes on changes to its settings. A non-null world_
 * means it is registered; while it is null, setters only store their values and queries return a
 * fallback.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // Covers a collider destroyed while still registered, which would leave the world with a
    // dangling pointer.
    if (world_) world_->Unregister(this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Collider::OnDestroy() {
    if (world_) world_->Unregister(this);
}

void Collider::SetIsTrigger(bool value) {
    // Setting the same value again sends no notice to the world.
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (world_) world_->TriggerChanged(this);
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    material_ = material;
    if (world_) world_->MaterialChanged(this);
}

void Collider::ShapeChanged() {
    if (world_) world_->ShapeChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (world_) return world_->attachedRigidbody(this);
    // Outside the world, the body is looked up through the object hierarchy instead.
    return gameObject() ? GetComponentInParent<Rigidbody>() : nullptr;
}

Bounds Collider::bounds() const {
    if (!world_) return {};
    // The sync comes before the server is asked, as in ClosestPoint.
    world_->SyncForQuery();
    const pp::Aabb box = world_->server().bounds(world_->collider(this));
    Bounds b;
    b.SetMinMax(FromServer(box.min), FromServer(box.max));
    return b;
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    if (!world_) return position;
    world_->SyncForQuery();
    return FromServer(world_->server().ClosestPoint(world_->collider(this), ToServer(position)));
}

}  // namespace engine
