#pragma once
// Keeps frames on a steady beat at the target rate: each frame has a deadline one period after the last,
// so short and long frames even out instead of drifting; a frame that falls far behind starts a new beat
// rather than rushing to catch up.

#include <chrono>

namespace platform {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // 0 or less: no pacing.
    void SetTargetFrameRate(int fps);
    int targetFrameRate() const { return fps_; }

    // How long to wait at `now` before the frame may be shown, and move on to the next deadline.
    Clock::duration NextWait(Clock::time_point now);
    // Waits (sleeping, then spinning for the last stretch) as NextWait says.
    void Wait();

  private:
    int fps_ = 0;
    Clock::duration period_{};
    Clock::time_point deadline_{};
    bool started_ = false;
};

}  // namespace platform
