#pragma once
// Base of an actor's model.

#include "engine/core/Component.h"

namespace Orvik {

class ActorModel : public engine::MonoBehaviour {
  public:
    virtual void Init() {}

  protected:
    ActorModel() = default;
    ActorModel(const ActorModel& other) : engine::MonoBehaviour(other) {}
};

}  // namespace Orvik
