#pragma once
// The car's exhaust and tyre marks: the normal smoke while it drives, the power-up smoke and streaks
// while powered up, and skid marks from the moment the finger lifts until the car moves again.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Orvik {

class BaseEffect;
class MapObject;
class PlayerProvider;
class PlayerTrace;

class PlayerTail : public engine::MonoBehaviour {
  public:
    PlayerTail() = default;
    PlayerTail(const PlayerTail& other)
        : engine::MonoBehaviour(other),
          normalSmoke(other.normalSmoke),
          powerUpSmoke(other.powerUpSmoke),
          brakeTrace(other.brakeTrace),
          powerTrace(other.powerTrace) {}

    void Prepare(PlayerProvider* owner);
    void Init();
    void BecomeNormal();
    void PowerUp();
    void OnBrake(float speedRate);
    void OnEndBrake(bool isMove);
    void Deactivate(MapObject* opp, float speedRate);

    // Scene values, on the car's children.
    engine::Ref<BaseEffect> normalSmoke;
    engine::Ref<BaseEffect> powerUpSmoke;
    engine::Ref<PlayerTrace> brakeTrace;
    engine::Ref<PlayerTrace> powerTrace;

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Orvik
