#pragma once
// The ring of a blow-up, sized by its caller.

#include "camera/effects/BaseEffect.h"

namespace Orvik {

class ExplodeCircleEffect : public BaseEffect {
  public:
    using BaseEffect::PlayEffect;
    ExplodeCircleEffect() = default;
    ExplodeCircleEffect(const ExplodeCircleEffect& other) : BaseEffect(other) {}

    void PlayEffect(float size) override;

  protected:
    // Just above the road, so the ring does not cut into it.
    void Start() override;
};

}  // namespace Orvik
