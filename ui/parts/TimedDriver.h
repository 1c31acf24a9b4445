#pragma once
// The one timed routine behind every widget animation: each frame, from the frame it starts, it adds the
// frame's game time, takes rate = time / duration (clamped to 0..1) and hands the curve and the rate to
// the step; on the frame after the step with rate 1 it calls the finishing callback and ends. Stopping
// the routine loses the callback.

#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Coroutine.h"

namespace Orvik {

class TimedDriver {
  public:
    using Step = std::function<void(const engine::AnimationCurve& curve, float rate)>;
    using Callback = std::function<void()>;

    // A duration of 0 or less applies rate 1 in the first step, so the target is there in the frame the
    // animation starts and the end is reported on the next frame (as a thousandth of a second would at any
    // frame rate, but also in the very first frame and while the game is paused).
    static engine::Routine Run(float duration, engine::AnimationCurve curve, Step step, Callback onFinish);

    // The linear curve animations use when a widget has none.
    static const engine::AnimationCurve& Linear();
};

}  // namespace Orvik
