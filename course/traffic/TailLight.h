#pragma once
// The tail lamps of the player's car model: moved to fit the model and lit while it brakes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
}

namespace Orvik {

class TailLight : public engine::MonoBehaviour {
  public:
    TailLight() = default;
    TailLight(const TailLight& other) : engine::MonoBehaviour(other) {}

    void UpdatePosition(engine::Vector3 localPos);
    void UpdateState(bool isShow);

  protected:
    void Awake() override;

  private:
    std::vector<engine::SpriteRenderer*> lights;
};

}  // namespace Orvik
