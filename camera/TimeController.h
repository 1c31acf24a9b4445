#pragma once
// The one writer of the engine's time scale: slow motion at a train crash, the tutorial's freeze. Its
// fades count real seconds, so a fade to a standstill still finishes.

#include <functional>
#include <optional>

#include "engine/core/AnimationCurve.h"
#include "framework/core/SingletonBehaviour.h"

namespace Orvik {

class TimeController : public SingletonBehaviour<TimeController> {
  public:
    using Callback = std::function<void()>;

    TimeController() = default;
    TimeController(const TimeController& other)
        : SingletonBehaviour<TimeController>(other),
          baseTimeScale(other.baseTimeScale),
          fadeCurve(other.fadeCurve) {}

    float CurrentTimeScale() const { return currentTimeScale; }
    bool IsFading() const { return cor.IsRunning(); }

    void ResetTimeScale();
    // Also ends a running fade.
    void UpdateTimeScale(float timeScale);
    void SyncTimeScale();
    // Never below 0.01.
    void SlowTimeScale(float decrement);
    void RapidTimeScale(float increment);
    // From the current scale.
    void FadeTimer(float endTimeScale, float duration, Callback onFinish = {});
    void FadeTimer(float startTimeScale, float endTimeScale, float duration, Callback onFinish = {});

    // Scene values.
    float baseTimeScale = 1.0f;
    std::optional<engine::AnimationCurve> fadeCurve;

  protected:
    void Awake() override;

  private:
    void Apply();
    void StopFade();
    engine::Routine Fade(float duration, Callback onFinish);

    float currentTimeScale = 1.0f;
    float startScale = 1.0f, endScale = 1.0f;
    engine::Coroutine cor;
};

}  // namespace Orvik
