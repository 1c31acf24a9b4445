#pragma once
// The two alternating lamps of a level-crossing alarm.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Renderer;
}

namespace Orvik {

class Lamp : public engine::MonoBehaviour {
  public:
    Lamp() = default;
    Lamp(const Lamp& other) : engine::MonoBehaviour(other) {}

    void Init();
    void StartFrash();
    void Frash();
    void EndFrash();
    // Whether lamp `i` is lit.
    bool IsLit(int i) const;

  protected:
    void Awake() override;

  private:
    std::vector<engine::Renderer*> lamps;
};

}  // namespace Orvik
