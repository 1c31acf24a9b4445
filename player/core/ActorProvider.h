#pragma once
// Base of an actor's facade: the slots the game manager and the input observer call.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "player/core/TouchInfo.h"

namespace engine {
class Transform;
}

namespace Orvik {

class ActorProvider : public engine::MonoBehaviour {
  public:
    virtual void Init() {}
    virtual void OnCollideEnter(engine::Transform* /*coll*/) {}
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void Reactivate() {}
    virtual void UpdateOperationState(TouchInfo /*touchInfo*/, engine::Vector2 /*normalizedDistanceToDrag*/,
                                      engine::Vector2 /*normalizedDistanceToPrevTapPos*/,
                                      float /*touchTime*/) {}

  protected:
    ActorProvider() = default;
    ActorProvider(const ActorProvider& other) : engine::MonoBehaviour(other) {}
};

}  // namespace Orvik
