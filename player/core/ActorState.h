#pragma once
// Base of an actor's life state; the game manager and the facade call these slots.

#include "engine/core/Component.h"

namespace Orvik {

class ActorState : public engine::MonoBehaviour {
  public:
    enum class State : int { Ignore = 0, Operational = 1, Goal = 2 };

    State MyState() const { return myState; }
    void SetMyState(State state) { myState = state; }

    virtual void Init() {}
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void Reactivate() {}

  protected:
    ActorState() = default;
    ActorState(const ActorState& other) : engine::MonoBehaviour(other), myState(other.myState) {}

    State myState = State::Ignore;
};

}  // namespace Orvik
