/*
 * Fades a light's intensity with one coroutine at a time. The timed overloads go through
 * StartFade, which takes the present intensity as the start, stops a running fade and starts Fade
 * towards the new target. A fade stopped this way does not call its onFinish. Without a light the
 * fade still runs and calls back, but changes nothing.
 */
#include "course/environment/DirectionalLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"

namespace Orvik {

void DirectionalLight::Awake() {
    myLight = GetComponent<engine::Light>();
}

float DirectionalLight::Intensity() const {
    return myLight ? myLight->intensity : 0.0f;
}

void DirectionalLight::UpdateIntensity(float idealValue) {
    if (myLight) myLight->intensity = idealValue;
}

void DirectionalLight::UpdateIntensity(float idealValue, float duration) {
    StartFade(nullptr, idealValue, duration, {});
}

void DirectionalLight::UpdateIntensity(float start, float idealValue, float duration, Callback onFinish) {
    UpdateIntensity(start);
    StartFade(nullptr, idealValue, duration, std::move(onFinish));
}

void DirectionalLight::UpdateIntensity(const engine::AnimationCurve& curve, float idealValue, float duration,
                                       Callback onFinish) {
    StartFade(&curve, idealValue, duration, std::move(onFinish));
}

void DirectionalLight::StartFade(const engine::AnimationCurve* curve, float idealValue, float duration,
                                 Callback onFinish) {
    startValue = Intensity();
    endValue = idealValue;
    if (duration <= 0) duration = 0.001f;
    if (intensityCor.IsRunning()) StopCoroutine(intensityCor);
    // The curve is copied, as the coroutine outlives the caller's reference.
    intensityCor = StartCoroutine(
        Fade(curve != nullptr, curve ? *curve : engine::AnimationCurve(), duration, std::move(onFinish)));
}

engine::Routine DirectionalLight::Fade(bool hasCurve, engine::AnimationCurve curve, float duration,
                                       Callback onFinish) {
    float timer = 0;
    while (true) {
        timer += engine::Time::unscaledDeltaTime();
        const float rate = engine::Mathf::Clamp01(timer / duration);
        // From 0.4 to 1.0 over 2 seconds, half a second gives rate 0.25 and intensity 0.55. A
        // curve must end at 1 to land on endValue.
        UpdateIntensity(engine::Mathf::Lerp(startValue, endValue, hasCurve ? curve.Evaluate(rate) : rate));
        co_await engine::NextFrame();
        if (rate >= 1.0f) {
            if (onFinish) onFinish();
            co_return;
        }
    }
}

}  // namespace Orvik
