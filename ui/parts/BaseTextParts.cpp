/*
 * Funnels text colour changes into SetTextColor, which the concrete widget supplies, either at
 * once or step by step through a timed coroutine.
 */
#include "ui/parts/BaseTextParts.h"

namespace Orvik {

void BaseTextParts::OnCloned(const engine::CloneMap& map) {
    UiParts::OnCloned(map);
    // The copied handle belongs to the original's animation, so the clone starts without one.
    colorCor = {};
}

void BaseTextParts::ChangeTextColor(const engine::AnimationCurve& animationCurve, float currentRate) {
    // From black to white, a curve value of 0.25 gives a quarter grey.
    SetTextColor(Color::Lerp(startColor, endColor, animationCurve.Evaluate(currentRate)));
}

engine::Coroutine BaseTextParts::ChangeTextColor(Color idealColor, float duration) {
    return ChangeTextColor(TextColor(), idealColor, duration);
}

void BaseTextParts::ChangeTextColor(Color color) {
    SetTextColor(color);
}

engine::Coroutine BaseTextParts::ChangeTextColor(Color from, Color idealColor, float duration,
                                                 Callback onFinish) {
    // Both ends are stored before Restart because each step reads them from the members.
    startColor = from;
    endColor = idealColor;
    Restart(
        colorCor, duration, textColorCurve,
        [this](const engine::AnimationCurve& c, float rate) { ChangeTextColor(c, rate); },
        std::move(onFinish));
    return colorCor;
}

}  // namespace Orvik
