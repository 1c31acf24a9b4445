#pragma once
// The smoke of a crash, in the colours of the car's skin.

#include "camera/effects/BaseEffect.h"

namespace Orvik {

class CrashEffect : public BaseEffect {
  public:
    using BaseEffect::PlayEffect;
    CrashEffect() = default;
    CrashEffect(const CrashEffect& other) : BaseEffect(other) {}

    void PlayEffect(const engine::Gradient& gradient) override;
};

}  // namespace Orvik
