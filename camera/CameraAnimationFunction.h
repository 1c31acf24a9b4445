#pragma once
// A camera action that animates over real seconds, so slow motion does not stretch it.

#include <functional>

#include "camera/CameraFunction.h"
#include "engine/core/AnimationCurve.h"

namespace Orvik {

class CameraAnimationFunction : public CameraFunction {
  public:
    void StopAction() override;
    virtual void FinishAnimation() {}
    bool IsAnimating() const { return cor.IsRunning(); }

    bool useAnimationCurve = false;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

  protected:
    CameraAnimationFunction() = default;
    CameraAnimationFunction(const CameraAnimationFunction& other)
        : CameraFunction(other),
          useAnimationCurve(other.useAnimationCurve),
          animationCurve(other.animationCurve) {}

    // Calls `action` with the rate 0..1 every frame from now, then FinishAnimation after the frame that
    // reached 1. Replaces a running animation.
    void Play(float duration, std::function<void(float)> action);

    engine::Coroutine cor;

  private:
    engine::Routine Animate(float duration, std::function<void(float)> action);
};

}  // namespace Orvik
