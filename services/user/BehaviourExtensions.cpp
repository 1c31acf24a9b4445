/*
 * Builds delayed, repeating and per-step calls out of a few coroutines that the given component
 * runs. The public methods reject an empty callback, choose a coroutine with its waits or frame
 * phase, and move the callback into it. WaitThen makes one delayed call, the two Repeatedly
 * routines make counted calls, and Forever and ForSeconds pass the elapsed time on each step. The
 * coroutines rely on the argument checks made by the public methods.
 */
#include "services/user/BehaviourExtensions.h"

#include <algorithm>
#include <optional>

#include "engine/core/Time.h"

namespace HyperCasual {
namespace {

using Action = BehaviourExtensions::Action;
using Counted = BehaviourExtensions::Counted;
using Elapsed = BehaviourExtensions::Elapsed;

// Which phase of the frame a routine steps in.
enum class Phase { Update, EndOfFrame, FixedStep };

// Builds the wait for a single step of the phase; the loops below ask for a new one on each pass.
// Update falls to the default case.
engine::detail::WaitAwaiter NextStep(Phase phase) {
    switch (phase) {
        case Phase::EndOfFrame:
            return engine::EndOfFrame();
        case Phase::FixedStep:
            return engine::FixedStep();
        default:
            return engine::NextFrame();
    }
}

// Parameters are taken by value so they live in the routine's frame, not in the caller's.
engine::Routine WaitThen(engine::detail::WaitAwaiter first, std::optional<Phase> then, Action action) {
    co_await first;
    // This second wait starts once the first is over, so the delay passes first and the call then
    // lands in the chosen phase.
    if (then) co_await NextStep(*then);
    action();
}

// With interval 2, immediate and times 3, the calls are action(1) at once, action(2) after about 2
// seconds and action(3) after about 4. Without immediate, action(1) itself waits 2 seconds and
// action(3) comes at about 6.
engine::Routine Repeatedly(float interval, Counted action, bool immediate, int times) {
    int count = 1;
    if (immediate) {
        action(count);
        // Tested before the first wait, so times 1 ends here without sleeping.
        if (count == times) co_return;
        ++count;
    }
    while (true) {
        co_await engine::Wait(interval);
        action(count);
        if (count == times) co_return;
        ++count;
    }
}

engine::Routine RepeatedlyOnUpdate(float interval, Counted action, bool immediate, int times) {
    int count = 1;
    if (immediate) {
        action(count);
        if (count == times) co_return;
        ++count;
    }
    // Due times are counted from this start in steps of interval, so a late frame does not push
    // later calls back.
    float due = engine::Time::time() + interval;
    while (true) {
        co_await engine::NextFrame();
        // A slow frame makes up the calls it missed. Started at 10 with interval 0.5, the first
        // due time is 10.5; a frame at 11.2 calls for 10.5 and 11.0 and leaves 11.5 due. The
        // interval must be positive for this loop to end.
        while (engine::Time::time() >= due) {
            action(count);
            if (count == times) co_return;
            ++count;
            due += interval;
        }
    }
}

engine::Routine Forever(Phase phase, Elapsed update) {
    // The update phase starts in the frame it is started in; the others at their next step.
    if (phase != Phase::Update) co_await NextStep(phase);
    // Read after the first wait, so the first update receives 0 in every phase.
    const float start = engine::Time::time();
    while (true) {
        update(engine::Time::time() - start);
        co_await NextStep(phase);
    }
}

// Started at 10 for 2 seconds, end is 12: time 10.5 gives 2 - 1.5 = 0.5, and time 12 still gives
// update(2) because the comparison is strict. If frames fall at 11.9 and 12.1, the last update
// gets 1.9 and the second frame just finishes, so work that needs the final state belongs in
// finish. A negative duration goes straight to finish.
engine::Routine ForSeconds(Phase phase, float seconds, Elapsed update, Action finish) {
    if (phase != Phase::Update) co_await NextStep(phase);
    const float end = engine::Time::time() + seconds;
    while (true) {
        const float now = engine::Time::time();
        if (now > end) {
            if (finish) finish();
            co_return;
        }
        update(seconds - std::max(0.0f, end - now));
        co_await NextStep(phase);
    }
}

}  // namespace

engine::Coroutine BehaviourExtensions::DoOnNextFrame(engine::MonoBehaviour& owner, Action action) {
    // An empty action is refused here because the routine calls it unchecked after the wait.
    if (!action) return {};
    return owner.StartCoroutine(WaitThen(engine::NextFrame(), std::nullopt, std::move(action)));
}
engine::Coroutine BehaviourExtensions::DoOnEndOfFrame(engine::MonoBehaviour& owner, Action action) {
    if (!action) return {};
    return owner.StartCoroutine(WaitThen(engine::EndOfFrame(), std::nullopt, std::move(action)));
}
engine::Coroutine BehaviourExtensions::DoOnNextFixedUpdate(engine::MonoBehaviour& owner, Action action) {
    if (!action) return {};
    return owner.StartCoroutine(WaitThen(engine::FixedStep(), std::nullopt, std::move(action)));
}
engine::Coroutine BehaviourExtensions::DoAfterFrames(engine::MonoBehaviour& owner, int frames,
                                                     Action action) {
    if (!action) return {};
    return owner.StartCoroutine(WaitThen(engine::Frames(frames), std::nullopt, std::move(action)));
}
engine::Coroutine BehaviourExtensions::DoAfterSeconds(engine::MonoBehaviour& owner, float seconds,
                                                      Action action) {
    if (!action) return {};
    return owner.StartCoroutine(WaitThen(engine::Wait(seconds), std::nullopt, std::move(action)));
}
engine::Coroutine BehaviourExtensions::DoAfterSecondsOnEndOfFrame(engine::MonoBehaviour& owner, float seconds,
                                                                  Action action) {
    if (!action) return {};
    return owner.StartCoroutine(WaitThen(engine::Wait(seconds), Phase::EndOfFrame, std::move(action)));
}
engine::Coroutine BehaviourExtensions::DoAfterSecondsOnFixedUpdate(engine::MonoBehaviour& owner,
                                                                   float seconds, Action action) {
    if (!action) return {};
    return owner.StartCoroutine(WaitThen(engine::Wait(seconds), Phase::FixedStep, std::move(action)));
}
engine::Coroutine BehaviourExtensions::DoAfterSecondsRealtime(engine::MonoBehaviour& owner, float seconds,
                                                              Action action) {
    if (!action) return {};
    return owner.StartCoroutine(WaitThen(engine::WaitRealtime(seconds), std::nullopt, std::move(action)));
}

engine::Coroutine BehaviourExtensions::DoRepeatedly(engine::MonoBehaviour& owner, float interval,
                                                    Counted action, bool immediate, int times) {
    // The count starts at 1, so times 0 would not match it and the calls would go on instead of
    // making none. A negative times relies on that same mismatch to keep running.
    if (!action || interval <= 0 || times == 0) return {};
    return owner.StartCoroutine(Repeatedly(interval, std::move(action), immediate, times));
}

engine::Coroutine BehaviourExtensions::DoRepeatedlyOnUpdateInSeconds(engine::MonoBehaviour& owner,
                                                                     float interval, Counted action,
                                                                     bool immediate, int times) {
    if (!action || interval <= 0 || times == 0) return {};
    return owner.StartCoroutine(RepeatedlyOnUpdate(interval, std::move(action), immediate, times));
}

engine::Coroutine BehaviourExtensions::DoOnEveryUpdate(engine::MonoBehaviour& owner, Elapsed update) {
    if (!update) return {};
    return owner.StartCoroutine(Forever(Phase::Update, std::move(update)));
}
engine::Coroutine BehaviourExtensions::DoOnEveryUpdate(engine::MonoBehaviour& owner, float seconds,
                                                       Elapsed update, Action finish) {
    // Only update is checked, since ForSeconds tests finish itself before calling it.
    if (!update) return {};
    return owner.StartCoroutine(ForSeconds(Phase::Update, seconds, std::move(update), std::move(finish)));
}
engine::Coroutine BehaviourExtensions::DoOnEveryEndOfFrame(engine::MonoBehaviour& owner, Elapsed update) {
    if (!update) return {};
    return owner.StartCoroutine(Forever(Phase::EndOfFrame, std::move(update)));
}
engine::Coroutine BehaviourExtensions::DoOnEveryEndOfFrame(engine::MonoBehaviour& owner, float seconds,
                                                           Elapsed update, Action finish) {
    if (!update) return {};
    return owner.StartCoroutine(ForSeconds(Phase::EndOfFrame, seconds, std::move(update), std::move(finish)));
}
engine::Coroutine BehaviourExtensions::DoOnEveryFixedUpdate(engine::MonoBehaviour& owner, Elapsed update) {
    if (!update) return {};
    return owner.StartCoroutine(Forever(Phase::FixedStep, std::move(update)));
}
engine::Coroutine BehaviourExtensions::DoOnEveryFixedUpdate(engine::MonoBehaviour& owner, float seconds,
                                                            Elapsed update, Action finish) {
    if (!update) return {};
    return owner.StartCoroutine(ForSeconds(Phase::FixedStep, seconds, std::move(update), std::move(finish)));
}

}  // namespace HyperCasual
