/*
 * Gives an actor's movement component empty hooks for set-up, stopping, revival and touch input,
 * so a derived class overrides just those it needs.
 */
#pragma once
// Base of an actor's mover.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "player/core/TouchInfo.h"

namespace Orvik {

class ActorMover : public engine::MonoBehaviour {
  public:
    virtual void Init() {}
    virtual void Deactivate() {}
    virtual void Reactivate() {}
    virtual void UpdateUpdateOperationState(TouchInfo /*touchInfo*/,
                                            engine::Vector2 /*normalizedDistanceToDrag*/,
                                            engine::Vector2 /*normalizedDistanceToPrevTapPos*/,
                                            float /*touchTime*/) {}

  protected:
    // Protected, so the base can't be created or copied except as part of a derived mover.
    ActorMover() = default;
    ActorMover(const ActorMover& other) : engine::MonoBehaviour(other) {}
};

}  // namespace Orvik
