/*
 * Activation starts an endless coroutine that alternates two colour fades, and deactivation stops
 * it.
 */
#include "ui/parts/FrashingText.h"

namespace Orvik {

void FrashingText::OnCloned(const engine::CloneMap& map) {
    TextParts::OnCloned(map);
    frashCor = {};
}

void FrashingText::OnActivate() {
    TextParts::OnActivate();
    // Activating twice in a row would otherwise leave two loops fading the same text.
    if (frashCor.IsRunning()) StopCoroutine(frashCor);
    frashCor = StartCoroutine(Frash());
}

void FrashingText::OnDeactivate() {
    if (frashCor.IsRunning()) StopCoroutine(frashCor);
    TextParts::OnDeactivate();
}

engine::Routine FrashingText::Frash() {
    co_await engine::Wait(0.1f);
    while (true) {
        Color clear = initColor;
        clear.a = 0;
        engine::Coroutine fade = ChangeTextColor(clear, frashDuration);
        // The handle is captured by value, so each wait watches its own fade even after the
        // variable is reassigned.
        co_await engine::Until([fade] { return !fade.IsRunning(); });
        fade = ChangeTextColor(initColor, frashDuration);
        co_await engine::Until([fade] { return !fade.IsRunning(); });
        co_await engine::Wait(0.1f);
    }
}

}  // namespace Orvik
