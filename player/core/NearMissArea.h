#pragma once
// A trigger around the car: traffic that enters it while the car is driving earns near-miss points with a
// floating caption beside it.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace Orvik {

class PlayerProvider;

class NearMissArea : public engine::MonoBehaviour {
  public:
    NearMissArea() = default;
    NearMissArea(const NearMissArea& other) : engine::MonoBehaviour(other) {}

    static constexpr const char* kCaptionKey = "play.nearmiss";
    static constexpr const char* kCaption = "near miss";

    // Set in the scene; the facade on this object or above it when left empty.
    PlayerProvider* playerProvider = nullptr;

  protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Orvik
