#pragma once
// The coin burst placed where a world object is shown on the interface: the coins start at the
// effect's own centre, whatever start they are given.

#include "camera/effects/GetCoinEffect.h"

namespace Orvik {

class GetCoinEffectOnWorld : public GetCoinEffect {
  public:
    GetCoinEffectOnWorld() = default;
    GetCoinEffectOnWorld(const GetCoinEffectOnWorld& other) : GetCoinEffect(other) {}

    void PlayAnimation(UiParts* target, Vector2 start) override;
};

}  // namespace Orvik
