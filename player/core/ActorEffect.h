#pragma once
// Base of an actor's audiovisual response.

#include "engine/core/Component.h"

namespace Orvik {

class ActorEffect : public engine::MonoBehaviour {
  public:
    virtual void Init() {}

  protected:
    ActorEffect() = default;
    ActorEffect(const ActorEffect& other) : engine::MonoBehaviour(other) {}
};

}  // namespace Orvik
