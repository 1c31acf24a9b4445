#pragma once
// Timed-routine helpers. Each runs as a timed routine of the given component (so it stops with it) and
// answers the started routine, or an empty handle when nothing started (no action, or nothing to do).
// Seconds are game time unless the name says real time.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace HyperCasual {

class BehaviourExtensions {
  public:
    using Action = std::function<void()>;
    using Counted = std::function<void(int count)>;
    using Elapsed = std::function<void(float elapsed)>;

    static engine::Coroutine DoOnNextFrame(engine::MonoBehaviour& owner, Action action);
    static engine::Coroutine DoOnEndOfFrame(engine::MonoBehaviour& owner, Action action);
    static engine::Coroutine DoOnNextFixedUpdate(engine::MonoBehaviour& owner, Action action);
    static engine::Coroutine DoAfterFrames(engine::MonoBehaviour& owner, int frames, Action action);
    static engine::Coroutine DoAfterSeconds(engine::MonoBehaviour& owner, float seconds, Action action);
    static engine::Coroutine DoAfterSecondsOnEndOfFrame(engine::MonoBehaviour& owner, float seconds,
                                                        Action action);
    static engine::Coroutine DoAfterSecondsOnFixedUpdate(engine::MonoBehaviour& owner, float seconds,
                                                         Action action);
    static engine::Coroutine DoAfterSecondsRealtime(engine::MonoBehaviour& owner, float seconds,
                                                    Action action);

    // Calls action(1) at once when `immediate`, then action(2), action(3)... every `interval` seconds
    // until the count reaches `times` (negative: forever). Nothing starts for interval <= 0 or times 0.
    static engine::Coroutine DoRepeatedly(engine::MonoBehaviour& owner, float interval, Counted action,
                                          bool immediate = true, int times = -1);
    // The same, checked every frame against the game clock instead of sleeping between calls.
    static engine::Coroutine DoRepeatedlyOnUpdateInSeconds(engine::MonoBehaviour& owner, float interval,
                                                           Counted action, bool immediate = true,
                                                           int times = -1);

    // Every frame from this one on: update(seconds since the start), forever.
    static engine::Coroutine DoOnEveryUpdate(engine::MonoBehaviour& owner, Elapsed update);
    // Every frame until `seconds` have passed: update(elapsed, at most `seconds`); then finish().
    static engine::Coroutine DoOnEveryUpdate(engine::MonoBehaviour& owner, float seconds, Elapsed update,
                                             Action finish = {});
    static engine::Coroutine DoOnEveryEndOfFrame(engine::MonoBehaviour& owner, Elapsed update);
    static engine::Coroutine DoOnEveryEndOfFrame(engine::MonoBehaviour& owner, float seconds, Elapsed update,
                                                 Action finish = {});
    static engine::Coroutine DoOnEveryFixedUpdate(engine::MonoBehaviour& owner, Elapsed update);
    static engine::Coroutine DoOnEveryFixedUpdate(engine::MonoBehaviour& owner, float seconds, Elapsed update,
                                                  Action finish = {});
};

}  // namespace HyperCasual
