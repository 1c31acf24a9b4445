#pragma once
// The scene light's intensity, set at once or faded in real time (so it keeps going in slow motion and
// while paused).

#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"

namespace engine {
class Light;
}

namespace Orvik {

class DirectionalLight : public engine::MonoBehaviour {
  public:
    using Callback = std::function<void()>;

    DirectionalLight() = default;
    DirectionalLight(const DirectionalLight& other) : engine::MonoBehaviour(other) {}

    void UpdateIntensity(float idealValue);
    void UpdateIntensity(float idealValue, float duration);
    void UpdateIntensity(float startValue, float idealValue, float duration, Callback onFinish);
    void UpdateIntensity(const engine::AnimationCurve& curve, float idealValue, float duration,
                         Callback onFinish);

    float Intensity() const;

  protected:
    void Awake() override;

  private:
    void StartFade(const engine::AnimationCurve* curve, float idealValue, float duration, Callback onFinish);
    engine::Routine Fade(bool hasCurve, engine::AnimationCurve curve, float duration, Callback onFinish);

    engine::Light* myLight = nullptr;
    float startValue = 0;
    float endValue = 0;
    engine::Coroutine intensityCor;
};

}  // namespace Orvik
