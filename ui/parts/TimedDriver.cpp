/*
 * Turns elapsed game time into steps along a curve.
 */
#include "ui/parts/TimedDriver.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace Orvik {

engine::Routine TimedDriver::Run(float duration, engine::AnimationCurve curve, Step step, Callback onFinish) {
    float timer = 0;
    while (true) {
        timer += engine::Time::deltaTime();
        const float rate = duration > 0 ? engine::Mathf::Clamp01(timer / duration) : 1.0f;
        // With a duration of 0.5 and frames of 0.2 the rates are 0.4, 0.8 and 1, and the callback
        // runs on the fourth frame.
        step(curve, rate);
        co_await engine::NextFrame();
        if (rate >= 1.0f) break;
    }
    if (onFinish) onFinish();
}

const engine::AnimationCurve& TimedDriver::Linear() {
    static const engine::AnimationCurve linear = engine::AnimationCurve::Linear(0, 0, 1, 1);
    return linear;
}

}  // namespace Orvik
