#include "platform/window/FramePacer.h"

#include <thread>

namespace platform {

void FramePacer::SetTargetFrameRate(int fps) {
    if (fps == fps_) return;
    fps_ = fps;
    period_ = fps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))
                      : Clock::duration{};
    started_ = false;
}

FramePacer::Clock::duration FramePacer::NextWait(Clock::time_point now) {
    if (fps_ <= 0) return Clock::duration{};
    if (!started_) {
        started_ = true;
        deadline_ = now + period_;
        return Clock::duration{};
    }
    if (now >= deadline_ + period_) {
        // More than a whole frame late (a hitch, a breakpoint): begin a new beat from here.
        deadline_ = now + period_;
        return Clock::duration{};
    }
    const Clock::time_point target = deadline_;
    deadline_ += period_;
    return target > now ? target - now : Clock::duration{};
}

void FramePacer::Wait() {
    const Clock::time_point now = Clock::now();
    const Clock::duration wait = NextWait(now);
    if (wait <= Clock::duration{}) return;
    const Clock::time_point until = now + wait;
    // The OS may oversleep by a millisecond or two; sleep short of the deadline and spin the rest.
    const auto spin = std::chrono::microseconds(1500);
    if (wait > spin) std::this_thread::sleep_until(until - spin);
    while (Clock::now() < until) std::this_thread::yield();
}

}  // namespace platform
