/*
 * Owns the PhysicsWorld and links it to the runtime: creation registers what the scene already
 * holds, and each fixed step is passed on to the world.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>()) {
    Runtime* rt = Runtime::Current();
    // Without a runtime the world simply starts empty.
    if (!rt) return;
    // Bodies first, so that the colliders find theirs.
    for (GameObject* go : rt->sceneObjects())
        for (Rigidbody* rb : go->GetComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) world_->Register(rb);
    for (GameObject* go : rt->sceneObjects())
        for (Collider* c : go->GetComponents<Collider>())
            if (c->isActiveAndEnabled()) world_->Register(c);
}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::PhysicsStep(float fixedDeltaTime) {
    world_->Step(fixedDeltaTime);
}

}  // namespace engine
