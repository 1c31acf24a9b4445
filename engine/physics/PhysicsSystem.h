#pragma once
// The physics part of the frame loop. The program (or a test) adds it to the runtime:
//
//     runtime.AddSystem(std::make_unique<engine::PhysicsSystem>());
//
// Each fixed step it hands moved nodes to the world, steps it once, writes dynamic and moved kinematic
// bodies back to their nodes and sends the step's collision and trigger messages. Rigid bodies and
// colliders already active when it is created join it then; later ones join as they are enabled.
//
// Messages go to every behaviour (disabled ones too, so they can switch themselves on) of the collider's
// object and of its rigid body's object, in a fixed order, so equal runs hear equal things. A collider
// that leaves the world (disabled, deactivated, destroyed) is named in no further message, not even an
// exit. One physics system per runtime.

#include <memory>

#include "engine/core/Runtime.h"

namespace engine {

class PhysicsWorld;

class PhysicsSystem final : public EngineSystem {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    void PhysicsStep(float fixedDeltaTime) override;

    PhysicsWorld& world() { return *world_; }

  private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
