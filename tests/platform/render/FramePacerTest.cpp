#include "platform/window/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using platform::FramePacer;
using namespace std::chrono;
using Clock = FramePacer::Clock;

TEST(FramePacer, WaitsOutTheRestOfEachPeriodWithoutDrifting) {
    FramePacer pacer;
    pacer.SetTargetFrameRate(50);  // 20 ms
    const Clock::time_point t0{};
    EXPECT_EQ(pacer.NextWait(t0), Clock::duration{});
    // A quick frame waits for the beat; a slow one (25 ms) is made up by the next quick one.
    EXPECT_EQ(duration_cast<milliseconds>(pacer.NextWait(t0 + 5ms)), 15ms);
    EXPECT_EQ(duration_cast<milliseconds>(pacer.NextWait(t0 + 45ms)), 0ms);
    EXPECT_EQ(duration_cast<milliseconds>(pacer.NextWait(t0 + 50ms)), 10ms);
}

TEST(FramePacer, FallingAWholeFrameBehindStartsANewBeat) {
    FramePacer pacer;
    pacer.SetTargetFrameRate(50);
    const Clock::time_point t0{};
    pacer.NextWait(t0);
    EXPECT_EQ(pacer.NextWait(t0 + 500ms), Clock::duration{});  // a hitch: no rush of unpaced frames after it
    EXPECT_EQ(duration_cast<milliseconds>(pacer.NextWait(t0 + 505ms)), 15ms);
}

TEST(FramePacer, NoTargetRateMeansNoWaiting) {
    FramePacer pacer;
    pacer.SetTargetFrameRate(0);
    const Clock::time_point t0{};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pacer.NextWait(t0 + milliseconds(i)), Clock::duration{});
}

}  // namespace
