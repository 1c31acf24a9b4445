#pragma once
// The backdrop under and around the course, the fog and the sky: all take the level's sky colour so the
// far course fades into it.

#include "engine/core/Component.h"

namespace Orvik {

class Terrain : public engine::MonoBehaviour {
  public:
    Terrain() = default;
    Terrain(const Terrain& other) = default;

    void Init();

  protected:
    void Awake() override { Init(); }
};

}  // namespace Orvik
