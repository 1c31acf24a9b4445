/*
 * Sets the emitter's radius from the value before playing, so the burst starts at the new size: 10
 * gives 1 + 3.5 * 0.5 = 2.75.
 */
#include "camera/effects/RingFragmentEffect.h"

#include "engine/core/GameObject.h"

namespace Orvik {

namespace {
constexpr float kMinRadius = 1.0f;
constexpr float kMaxRadius = 4.5f;
constexpr float kValueAtMax = 20.0f;
}  // namespace

void RingFragmentEffect::Start() {
    transform()->SetLocalPosition({0, 0.3f, 0});
}

void RingFragmentEffect::PlayEffect(float value) {
    if (auto* ps = MyEffect())
        ps->shape.radius =
            kMinRadius + (kMaxRadius - kMinRadius) * engine::Mathf::Clamp01(value / kValueAtMax);
    Play();
}

}  // namespace Orvik
