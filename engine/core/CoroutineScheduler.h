#pragma once
// The runtime's list of running routines and the three phases that resume them.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"

namespace engine {

class MonoBehaviour;

namespace detail {
struct RoutineState {
    uint64_t id = 0;
    MonoBehaviour* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;
    WaitAwaiter::Kind kind = WaitAwaiter::Kind::Frames;
    double until = 0;  // time, real time, or frame to resume at
    uint64_t suspendFrame = 0;
    uint64_t suspendStep = 0;
    uint64_t suspendPhase = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
    bool failed = false;
};
}  // namespace detail

class CoroutineScheduler {
  public:
    explicit CoroutineScheduler(struct TimeState& time) : time_(time) {}
    ~CoroutineScheduler();

    Coroutine Start(MonoBehaviour* owner, Routine routine);
    void Stop(uint64_t id);
    void StopAll(const MonoBehaviour* owner);
    bool IsRunning(uint64_t id) const;
    size_t runningCount() const;

    // After Update: game-time, real-time, frame and predicate waits.
    void ResumeFrame();
    // After each physics step.
    void ResumeFixedStep();
    // After drawing.
    void ResumeEndOfFrame();

    // Called by the waits while a routine suspends.
    detail::RoutineState* suspending() const { return resuming_; }
    uint64_t phase() const { return phase_; }
    TimeState& time() { return time_; }

  private:
    enum class Phase { Frame, Fixed, EndOfFrame };
    void ResumePhase(Phase phase);
    bool Ready(const detail::RoutineState& s, Phase phase) const;
    void Resume(detail::RoutineState& s);
    void Destroy(detail::RoutineState& s);
    void Compact();

    TimeState& time_;
    std::vector<std::unique_ptr<detail::RoutineState>> states_;
    std::vector<std::unique_ptr<detail::RoutineState>> spare_;  // finished records, kept for reuse
    detail::RoutineState* resuming_ = nullptr;
    uint64_t nextId_ = 0;
    uint64_t phase_ = 0;
    int depth_ = 0;
};

}  // namespace engine
