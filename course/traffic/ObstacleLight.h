#pragma once
// A head or tail lamp of a vehicle: a glowing sprite in the environment's head-light or back-light colour,
// lit while the vehicle drives.

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace Orvik {

class ObstacleLight : public engine::MonoBehaviour {
  public:
    enum class LightType : int { Head = 0, Back = 1 };

    ObstacleLight() = default;
    ObstacleLight(const ObstacleLight& other) : engine::MonoBehaviour(other), type(other.type) {}

    void Show();
    void Hide();
    bool IsShown() const;

    // Designer value.
    LightType type = LightType::Head;

  protected:
    void Awake() override;

  private:
    engine::SpriteRenderer* lightRenderer = nullptr;
};

}  // namespace Orvik
