#pragma once
// Turns the physics contacts of the car's body into calls on the facade, and switches the car's collider
// with the car's life: on from Init until a failure or the goal, and again from a revival.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace Orvik {

class MapObject;
class PlayerProvider;

class PlayerCollider : public engine::MonoBehaviour {
  public:
    PlayerCollider() = default;
    PlayerCollider(const PlayerCollider& other) : engine::MonoBehaviour(other) {}

    // After the model (and its collider) was built.
    void Prepare();
    void Init();
    void Deactivate(MapObject* opp, float speedRate);
    void Reactivate();
    void OnGoal();

    engine::Collider* MyCollider() const { return myCollider; }

  protected:
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

  private:
    void SetColliderEnabled(bool value);

    PlayerProvider* provider = nullptr;
    engine::Collider* myCollider = nullptr;
};

}  // namespace Orvik
