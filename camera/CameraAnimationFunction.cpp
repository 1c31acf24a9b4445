#include "camera/CameraAnimationFunction.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace Orvik {

void CameraAnimationFunction::StopAction() {
    if (cor.IsRunning()) StopCoroutine(cor);
}

void CameraAnimationFunction::Play(float duration, std::function<void(float)> action) {
    StopAction();
    cor = StartCoroutine(Animate(duration > 0 ? duration : 0.001f, std::move(action)));
}

engine::Routine CameraAnimationFunction::Animate(float duration, std::function<void(float)> action) {
    float timer = 0;
    while (true) {
        timer += engine::Time::unscaledDeltaTime();
        const float rate = engine::Mathf::Clamp01(timer / duration);
        if (action) action(useAnimationCurve ? animationCurve.Evaluate(rate) : rate);
        // Ends on the clock, not the curve's value, so a curve that never reaches 1 still finishes.
        if (rate >= 1.0f) break;
        co_await engine::NextFrame();
    }
    FinishAnimation();
}

}  // namespace Orvik
