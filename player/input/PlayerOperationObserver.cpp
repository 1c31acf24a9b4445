/*
 * Reads the touch once a frame and turns it into hold time and drag distances for the car. Init
 * has to come first, since without a provider Poll does nothing. Poll, called from Update or from
 * the routine but not both, passes each phase to OnTap, which updates the measures and then calls
 * Notify to hand them over together.
 */
#include "player/input/PlayerOperationObserver.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "player/core/PlayerProvider.h"
#include "player/input/TapUtility.h"

namespace Orvik {

using engine::Vector2;

namespace {

// Doubled so that a drag across half the reference dimension already counts as full: 0.25 becomes
// 0.5, and 0.5 or more becomes 1.
Vector2 ClampedDouble(Vector2 v) {
    return {engine::Mathf::Clamp(2 * v.x, -1.0f, 1.0f), engine::Mathf::Clamp(2 * v.y, -1.0f, 1.0f)};
}

}  // namespace

void PlayerOperationObserver::Init(PlayerProvider* target, AdaptRatio ratio) {
    provider = target;
    adaptRatio = ratio;
    // The size is read only here, so a changed screen size or ratio needs another Init.
    const int side = ratio == AdaptRatio::Width ? engine::Screen::width() : engine::Screen::height();
    // A zero-sized screen (a window being built) must not divide by zero.
    screenWidth = screenHeight = side > 0 ? static_cast<float>(side) : 1.0f;
}

void PlayerOperationObserver::Notify() {
    if (provider)
        provider->UpdateOperationState(touchInfo, normalizedDistanceToDrag, normalizedDistanceToPrevTapPos,
                                       touchTime);
}

Vector2 PlayerOperationObserver::NormalizedTouchPos() const {
    const Vector2 p = TapUtility::GetTouchPosition();
    return {p.x / screenWidth, p.y / screenHeight};
}

void PlayerOperationObserver::Update() {
    // The routine, when running, polls in the frame's place.
    if (!touchInfoCor.IsRunning()) Poll();
}

void PlayerOperationObserver::Poll() {
    // In other states phases are dropped unseen, so the measures keep their last values until the
    // car is operational again.
    if (!provider || provider->MyState() != ActorState::State::Operational) return;
    const TouchInfo info = TapUtility::GetTouchInfo();
    if (info != TouchInfo::None) OnTap(info);
}

void PlayerOperationObserver::StartTouchInfoCor() {
    // Ends an earlier routine first, or two would poll in the same frame and count the hold time
    // twice.
    StopTouchInfoCor();
    touchInfoCor = StartCoroutine(UpdateTouchInfo());
}

void PlayerOperationObserver::StopTouchInfoCor() {
    if (touchInfoCor.IsRunning()) StopCoroutine(touchInfoCor);
}

engine::Routine PlayerOperationObserver::UpdateTouchInfo() {
    while (true) {
        Poll();
        co_await engine::NextFrame();
    }
}

void PlayerOperationObserver::OnTap(TouchInfo info) {
    touchInfo = info;
    switch (info) {
        case TouchInfo::Moved:
        case TouchInfo::Stationary:
            // Unscaled time, so slowing or stopping the game clock doesn't change the measured
            // hold.
            touchTime += engine::Time::unscaledDeltaTime();
            // Must be saved before touchPos is overwritten, or the step since the last poll would
            // come out as zero.
            prevTouchPos = touchPos;
            touchPos = NormalizedTouchPos();
            // Measured from where the finger went down, not summed up: on a 1000 pixel side, from
            // x 400 to 600 gives 2 × (0.6 − 0.4) = 0.4.
            normalizedDistanceToDrag = ClampedDouble(touchPos - baseTouchPos);
            normalizedDistanceToPrevTapPos = ClampedDouble(touchPos - prevTouchPos);
            Notify();
            break;
        case TouchInfo::Began:
            touchTime = 0;
            touchPos = baseTouchPos = NormalizedTouchPos();
            normalizedDistanceToDrag = normalizedDistanceToPrevTapPos = Vector2(0, 0);
            Notify();
            break;
        case TouchInfo::Ended:
            // The distances are zeroed but touchTime is kept, so the car learns how long the
            // finger was held.
            normalizedDistanceToDrag = normalizedDistanceToPrevTapPos = Vector2(0, 0);
            Notify();
            break;
        // A cancelled touch is remembered as the last phase, but the car is not told of it.
        case TouchInfo::Canceled:
        case TouchInfo::None:
            break;
    }
}

}  // namespace Orvik
