/*
 * Keeps one end moment on the real-time clock and compares it each frame, passing the remaining
 * seconds and the outcome to the registered callbacks.
 */
#include "ui/results/ContinueSystem.h"

#include "engine/core/Time.h"

namespace Orvik {

void ContinueSystem::ResistAction(CountDown countDown, Callback timeOut, Callback cont, Callback cancel) {
    onCountDown = std::move(countDown);
    onTimeOut = std::move(timeOut);
    onContinue = std::move(cont);
    onCancel = std::move(cancel);
}

void ContinueSystem::StartCountDown(float duration) {
    counting = true;
    timeLimit = engine::Time::realtimeSinceStartup() + duration;
}

void ContinueSystem::Update() {
    if (!counting) return;
    const float now = engine::Time::realtimeSinceStartup();
    // The copy is needed because the time-out zeroes timeLimit before the final report: an end at
    // 105.0 seen at 105.02 reports about -0.02.
    const float limit = timeLimit;
    if (now > limit) {
        counting = false;
        timeLimit = 0;
        if (onTimeOut) onTimeOut();
    }
    // The frame of the time-out reports once more, below zero, so the ring ends empty.
    if (onCountDown) onCountDown(limit - now);
}

// Clearing first keeps a time-out from firing after the player has chosen.
void ContinueSystem::DoContinue() {
    Clear();
    if (onContinue) onContinue();
}

void ContinueSystem::DoCancel() {
    Clear();
    if (onCancel) onCancel();
}

void ContinueSystem::Clear() {
    counting = false;
    timeLimit = 0;
}

}  // namespace Orvik
