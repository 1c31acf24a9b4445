/*
 * Awake stores the resting place, and each Display runs one timed routine that sets both position
 * and alpha.
 */
#include "ui/parts/Message.h"

namespace Orvik {

void Message::Awake() {
    TextParts::Awake();
    initialPos = transform()->localPosition();
}

void Message::OnCloned(const engine::CloneMap& map) {
    TextParts::OnCloned(map);
    messageCor = {};
}

void Message::Display(const std::string& newText, float duration) {
    Show();
    UpdateText(newText);
    // Stopping the earlier routine also drops its closing Hide, which would otherwise cut the new
    // message short.
    if (messageCor.IsRunning()) StopCoroutine(messageCor);
    // A resting y of 200 gives a start at y = 50.
    const Vector3 below = initialPos - Vector3{0, 150, 0};
    messageCor = StartCoroutine(TimedDriver::Run(
        duration, movementCurve,
        [this, below](const engine::AnimationCurve& moveCurve, float rate) {
            Color clear = initColor;
            clear.a = 0;
            SetTextColor(Color::Lerp(initColor, clear, colorCurve.Evaluate(rate)));
            transform()->SetLocalPosition(
                Vector3::LerpUnclamped(below, initialPos, moveCurve.Evaluate(rate)));
        },
        [this] { Hide(); }));
}

}  // namespace Orvik
