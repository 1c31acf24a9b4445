/*
 * Sets the start size before Play, so the new particles come out at the size asked for.
 */
#include "camera/effects/ExplodeCircleEffect.h"

#include "engine/core/GameObject.h"

namespace Orvik {

void ExplodeCircleEffect::Start() {
    transform()->SetLocalPosition({0, 0.2f, 0});
}

void ExplodeCircleEffect::PlayEffect(float size) {
    if (auto* ps = MyEffect()) ps->main.startSize = engine::MinMaxCurve(size);
    Play();
}

}  // namespace Orvik
