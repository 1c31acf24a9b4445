/*
 * Keeps the wanted scale in currentTimeScale and writes it to the engine through Apply after each
 * change. FadeTimer starts a routine that moves the value from startScale to endScale frame by
 * frame. Starting a fade stops the one before it, so the two fields serve one fade at a time.
 */
#include "camera/TimeController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/core/GameStructure.h"

namespace Orvik {

void TimeController::Awake() {
    if (!CheckInstance()) return;
    SetParent(GameStructure::Type::Common);
    currentTimeScale = baseTimeScale;
    Apply();
}

void TimeController::Apply() {
    engine::Time::SetTimeScale(currentTimeScale);
}

void TimeController::StopFade() {
    if (cor.IsRunning()) StopCoroutine(cor);
}

void TimeController::ResetTimeScale() {
    currentTimeScale = baseTimeScale;
    Apply();
}

void TimeController::UpdateTimeScale(float timeScale) {
    currentTimeScale = timeScale;
    // A running fade would overwrite the new value on its next step; stopping it also drops its
    // onFinish.
    StopFade();
    Apply();
}

void TimeController::SyncTimeScale() {
    Apply();
}

void TimeController::SlowTimeScale(float decrement) {
    // A scale of 0.3 slowed by 0.5 gives 0.01, not a negative value.
    currentTimeScale = std::max(currentTimeScale - decrement, 0.01f);
    Apply();
}

void TimeController::RapidTimeScale(float increment) {
    currentTimeScale += increment;
    Apply();
}

void TimeController::FadeTimer(float endTimeScale, float duration, Callback onFinish) {
    FadeTimer(currentTimeScale, endTimeScale, duration, std::move(onFinish));
}

void TimeController::FadeTimer(float startTimeScale, float endTimeScale, float duration, Callback onFinish) {
    startScale = startTimeScale;
    endScale = endTimeScale;
    StopFade();
    // Fade divides by the duration, so zero or less becomes 0.001.
    cor = StartCoroutine(Fade(duration > 0 ? duration : 0.001f, std::move(onFinish)));
}

engine::Routine TimeController::Fade(float duration, Callback onFinish) {
    float timer = 0;
    while (true) {
        timer += engine::Time::unscaledDeltaTime();
        const float rate = engine::Mathf::Clamp01(timer / duration);
        const float r = fadeCurve ? fadeCurve->Evaluate(rate) : rate;
        // Without a curve, a fade from 1 to 0.2 stands at 0.6 halfway through.
        currentTimeScale = startScale + (endScale - startScale) * r;
        Apply();
        if (rate >= 1.0f) break;
        co_await engine::NextFrame();
    }
    if (onFinish) onFinish();
}

}  // namespace Orvik
