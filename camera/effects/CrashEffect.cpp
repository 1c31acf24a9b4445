/*
 * Sets the colour before Play, so the new particles take the gradient.
 */
#include "camera/effects/CrashEffect.h"

namespace Orvik {

void CrashEffect::PlayEffect(const engine::Gradient& gradient) {
    if (auto* ps = MyEffect()) ps->main.startColor = engine::MinMaxGradient(gradient);
    Play();
}

}  // namespace Orvik
