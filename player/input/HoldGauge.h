#pragma once
// The power-up gauge under the car: it fills while the finger is held, drains when it is not, and
// switches the car into power-up mode when full and back to normal when empty. It neither fills nor
// drains while the car is in the air.

#include "engine/core/Object.h"
#include "ui/gauges/GaugeParts.h"

namespace Orvik {

class PlayerProvider;

class HoldGauge : public GaugeParts {
  public:
    HoldGauge() = default;
    HoldGauge(const HoldGauge& other)
        : GaugeParts(other), smooth(other.smooth), progressSpeed(other.progressSpeed) {}

    // Subscribes to the car's events; the car in the scene is found at creation when none is set.
    void SetPlayerProvider(PlayerProvider* provider);

    void OnActivate() override;
    void OnDeactivate() override;
    // Starts empty and reacting again (after a blow-up or a revival).
    void Lanch();
    // Empty at once and not reacting.
    void Reset();
    // Goes under the car on screen.
    void OnStart();

    bool IsGaugeActive() const { return gaugeActive; }

    // Scene values.
    int smooth = 8;
    float progressSpeed = 1;

    // Seconds of each fill step; every frame starts a new one, so only its first step shows.
    static constexpr float kFillStepSeconds = 0.1f;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Follow(float dt, bool atOnce);
    void Fill(float dt, float rate);
    void Drain(float dt, float rate);

    engine::Ref<PlayerProvider> playerProvider;
    // Whether the gauge reacts to the finger (the widget's own activation is separate).
    bool gaugeActive = false;
};

}  // namespace Orvik
