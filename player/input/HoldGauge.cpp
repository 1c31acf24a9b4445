/*
 * Turns holding the finger into power-up mode and keeps the gauge near the car on screen. The
 * car's events switch gaugeActive on and off; while it is on, Update moves the gauge, then fills
 * or drains it by one frame's worth. Fill and Drain start from the amount shown and tell the car
 * when their target hits an end. Reset empties the gauge without changing the car's mode.
 */
#include "player/input/HoldGauge.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "player/core/PlayerProvider.h"
#include "player/input/TapUtility.h"

namespace Orvik {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kBelowCarPixels = 100.0f;
constexpr float kBehindCarUnits = 1.7f;
constexpr float kPowerUpDrain = 2.5f;
constexpr float kNormalDrain = 1.8f;

}  // namespace

void HoldGauge::Awake() {
    GaugeParts::Awake();
    // Empty is a fill amount of 0.1 and full is 0.9; Fill and Drain clamp to this range.
    minValue = 0.1f;
    maxValue = 0.9f;
    if (!playerProvider) SetPlayerProvider(engine::GameObject::FindObjectOfType<PlayerProvider>());
}

void HoldGauge::SetPlayerProvider(PlayerProvider* provider) {
    // Returning for the same car keeps its handlers from being added twice, which would run each
    // reaction double.
    if (!provider || playerProvider.get() == provider) return;
    playerProvider = provider;
    provider->onActivateAction += [this] { OnStart(); };
    provider->onBlowUpAction += [this] { Lanch(); };
    provider->onReactivateAction += [this] { Lanch(); };
    provider->onGoalAction += [this] { Reset(); };
    provider->onDeactivateAction += [this](MapObject*, float) { Reset(); };
}

void HoldGauge::OnActivate() {
    GaugeParts::OnActivate();
    Reset();
    gaugeActive = true;
}

void HoldGauge::OnDeactivate() {
    GaugeParts::OnDeactivate();
    gaugeActive = false;
}

void HoldGauge::Lanch() {
    Reset();
    gaugeActive = true;
}

void HoldGauge::Reset() {
    gaugeActive = false;
    // A fill step still running would overwrite the empty value set next.
    if (fillCor.IsRunning()) StopCoroutine(fillCor);
    UpdateFillAmount(minValue);
}

void HoldGauge::OnStart() {
    Follow(0, true);
}

void HoldGauge::Follow(float dt, bool atOnce) {
    PlayerProvider* car = playerProvider.get();
    engine::RectTransform* rect = RectTrans();
    engine::Camera* camera = engine::Camera::main();
    if (!car || !rect || !camera) return;
    auto* canvas = GetComponentInParent<engine::Canvas>();
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    // Screen pixels from the bottom-left, in the canvas's units.
    rect->SetAnchors({0, 0}, {0, 0});
    Vector2 wanted;
    if (atOnce) {
        const Vector3 s = camera->WorldToScreenPoint(car->MyWorldPos());
        // The 100 pixels come off before the division: at a canvas scale of 2 they are 50 canvas
        // units.
        wanted = Vector2(s.x, s.y - kBelowCarPixels) / scale;
        rect->SetAnchoredPosition(wanted);
        return;
    }
    const Vector3 s = camera->WorldToScreenPoint(car->MyWorldPos() - Vector3(0, 0, kBehindCarUnits));
    wanted = Vector2(s.x, s.y) / scale;
    // With smooth 8 and a frame of 0.02 seconds the gauge covers 0.16 of the remaining way.
    rect->SetAnchoredPosition(
        Vector2::Lerp(rect->anchoredPosition(), wanted, dt * static_cast<float>(smooth)));
}

void HoldGauge::Update() {
    if (!gaugeActive) return;
    const float dt = engine::Time::deltaTime();
    Follow(dt, false);
    PlayerProvider* car = playerProvider.get();
    // Checked after Follow, so the gauge keeps up with a flying car.
    if (!car || car->IsAir) return;
    const TouchInfo info = TapUtility::GetTouchInfo();
    if (info == TouchInfo::Moved || info == TouchInfo::Stationary)
        Fill(dt, 1);
    else
        Drain(dt, 1);
}

void HoldGauge::Fill(float dt, float rate) {
    const float shown = FillAmount();
    if (shown == maxValue) return;
    const float target = engine::Mathf::Clamp(shown + progressSpeed * dt * rate, minValue, maxValue);
    UpdateFillAmount(target, kFillStepSeconds, nullptr);
    // The target decides, not the display: 0.89 shown plus 0.02 clamps to 0.9 and powers up while
    // the display still catches up. Repeated calls in later frames change nothing in the car.
    if (target >= maxValue)
        if (PlayerProvider* car = playerProvider.get()) car->PowerUp();
}

void HoldGauge::Drain(float dt, float rate) {
    const float shown = FillAmount();
    if (shown == minValue) return;
    PlayerProvider* car = playerProvider.get();
    const float factor = car && car->MyMode() == PlayerState::Mode::PowerUp ? kPowerUpDrain : kNormalDrain;
    // In a frame of 0.02 seconds at progressSpeed 1, a gauge at 0.5 aims for 0.464 in normal mode
    // and 0.45 when powered up.
    const float target = engine::Mathf::Clamp(shown - factor * progressSpeed * dt * rate, minValue, maxValue);
    UpdateFillAmount(target, kFillStepSeconds, nullptr);
    if (target <= minValue && car) car->BecomeNormal();
}

}  // namespace Orvik
