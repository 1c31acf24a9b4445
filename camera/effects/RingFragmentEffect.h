#pragma once
// Fragments thrown out in a ring whose radius grows with the caller's value (1 at 0, 4.5 from 20 on).

#include "camera/effects/BaseEffect.h"

namespace Orvik {

class RingFragmentEffect : public BaseEffect {
  public:
    using BaseEffect::PlayEffect;
    RingFragmentEffect() = default;
    RingFragmentEffect(const RingFragmentEffect& other) : BaseEffect(other) {}

    void PlayEffect(float value) override;

  protected:
    void Start() override;
};

}  // namespace Orvik
