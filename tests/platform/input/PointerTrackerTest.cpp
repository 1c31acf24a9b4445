/*
 * Feeds hand-made finger, mouse and key events to a PointerTracker and checks the InputFrame that
 * EndFrame fills from them. Events sent between two EndFrame calls belong to one frame, so the
 * place of each EndFrame call decides which phases and edges a test can see. The cases pin down
 * that a short press is spread over two frames instead of being lost, that the primary finger also
 * drives mouse button 0, and that CancelAll ends what is still down.
 */
#include "platform/input/PointerTracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::InputFrame;
using platform::TouchPhase;

// "-" stands for no touch in that frame.
std::string PhaseName(const InputFrame& f) {
    // With a count of 0 there is no current touch in touches[0], so the count has to be tested
    // before the phase is read.
    if (f.touchCount == 0) return "-";
    switch (f.touches[0].phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached only when the phase matches none of the cases above; "?" is in no expected list, so
    // such a frame makes the comparison fail.
    return "?";
}

TEST(PointerTracker, FingerGoesThroughTheEnginesPhases) {
    struct Case {
        const char* name;
        // One function per frame sends that frame's events before EndFrame is called; phases holds
        // the expected result at the same index.
        std::vector<std::function<void(platform::PointerTracker&)>> frames;
        std::vector<std::string> phases;
    };
    // The finger events share id 7, so a case follows a single finger. x is captured by value
    // because the returned function runs after down or move has returned.
    auto down = [](float x) { return [x](platform::PointerTracker& t) { t.FingerDown(7, x, 10); }; };
    auto move = [](float x) { return [x](platform::PointerTracker& t) { t.FingerMove(7, x, 10); }; };
    auto up = [](platform::PointerTracker& t) { t.FingerUp(7, 0, 10); };
    auto idle = [](platform::PointerTracker&) {};
    // In "hold" the second move(8) repeats the position: 5 to 8 counts as Moved, 8 to 8 as
    // Stationary.
    const Case cases[] = {
        {"hold",
         {down(5), idle, move(8), move(8), up, idle},
         {"Began", "Stationary", "Moved", "Stationary", "Ended", "-"}},
        {"tap inside one frame",
         {[](platform::PointerTracker& t) {
              // Down and up arrive before the same EndFrame, so Began is shown first and Ended
              // waits for the next frame, which has no events of its own.
              t.FingerDown(7, 1, 1);
              t.FingerUp(7, 1, 1);
          },
          idle, idle},
         {"Began", "Ended", "-"}},
        {"cancel",
         {down(5), [](platform::PointerTracker& t) { t.CancelAll(); }, idle},
         {"Began", "Canceled", "-"}},
        {"cancel before seen",
         {[](platform::PointerTracker& t) {
              // The finger is cancelled before a frame has reported it, so no phase is shown at
              // all, not even Canceled.
              t.FingerDown(7, 1, 1);
              t.CancelAll();
          },
          idle},
         {"-", "-"}},
        {"events for a finger never down", {move(3), up, idle}, {"-", "-", "-"}},
    };
    for (const Case& c : cases) {
        platform::PointerTracker tracker;
        std::vector<std::string> seen;
        for (auto& frame : c.frames) {
            frame(tracker);
            InputFrame f;
            tracker.EndFrame(f);
            seen.push_back(PhaseName(f));
        }
        EXPECT_EQ(seen, c.phases) << c.name;
    }
}

TEST(PointerTracker, MovedCarriesTheDeltaSinceTheLastFrame) {
    platform::PointerTracker tracker;
    InputFrame f;
    tracker.FingerDown(1, 100, 200);
    tracker.EndFrame(f);
    // Two moves in one frame add up. The delta runs from the last reported position, so it is 130
    // - 100 = 30 and 180 - 200 = -20, not the 20 and -10 of the last move alone.
    tracker.FingerMove(1, 110, 190);
    tracker.FingerMove(1, 130, 180);
    tracker.EndFrame(f);
    ASSERT_EQ(f.touchCount, 1);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(f.touches[0].x, 130);
    EXPECT_FLOAT_EQ(f.touches[0].dx, 30);
    EXPECT_FLOAT_EQ(f.touches[0].dy, -20);
}

TEST(PointerTracker, FirstFingerDownStaysTouchZero) {
    platform::PointerTracker tracker;
    InputFrame f;
    // The first finger has the larger id, 900 against 5, so ordering touches by id would put the
    // wrong finger in slot 0.
    tracker.FingerDown(900, 1, 1);
    tracker.EndFrame(f);
    tracker.FingerDown(5, 2, 2);
    tracker.EndFrame(f);
    ASSERT_EQ(f.touchCount, 2);
    EXPECT_FLOAT_EQ(f.touches[0].x, 1);
    EXPECT_EQ(f.touches[1].phase, TouchPhase::Began);
    const int secondId = f.touches[1].fingerId;
    EXPECT_NE(f.touches[0].fingerId, secondId);
    tracker.FingerUp(900, 1, 1);
    // The ended touch keeps slot 0 for its Ended frame. The frame after that drops it, and the
    // second finger moves from index 1 to 0 with its fingerId unchanged.
    tracker.EndFrame(f);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
    tracker.EndFrame(f);
    ASSERT_EQ(f.touchCount, 1);
    EXPECT_EQ(f.touches[0].fingerId, secondId);
    EXPECT_FLOAT_EQ(f.touches[0].x, 2);
}

TEST(PointerTracker, ClickInsideOneFrameIsPressedThenReleased) {
    platform::PointerTracker tracker;
    InputFrame f;
    tracker.MouseMove(40, 50);
    tracker.MouseButton(0, true);
    tracker.MouseButton(0, false);
    // Press and release both came before this call; the release is held back one frame, so pressed
    // and held are true now and released follows.
    tracker.EndFrame(f);
    EXPECT_TRUE(f.mousePressed[0]);
    EXPECT_TRUE(f.mouseHeld[0]);
    EXPECT_FALSE(f.mouseReleased[0]);
    tracker.EndFrame(f);
    EXPECT_FALSE(f.mousePressed[0]);
    EXPECT_FALSE(f.mouseHeld[0]);
    EXPECT_TRUE(f.mouseReleased[0]);
    tracker.EndFrame(f);
    EXPECT_FALSE(f.mouseReleased[0]);
    EXPECT_FLOAT_EQ(f.mouseX, 40);
    EXPECT_EQ(f.touchCount, 0) << "the mouse is not a touch";
}

TEST(PointerTracker, PrimaryFingerWorksTheLeftButton) {
    platform::PointerTracker tracker;
    InputFrame f;
    tracker.FingerDown(3, 60, 70);
    tracker.EndFrame(f);
    EXPECT_TRUE(f.mousePressed[0]);
    EXPECT_TRUE(f.mouseHeld[0]);
    EXPECT_FLOAT_EQ(f.mouseY, 70);
    tracker.EndFrame(f);
    EXPECT_FALSE(f.mousePressed[0]);
    EXPECT_TRUE(f.mouseHeld[0]);
    // The lift carries a new position, 61 instead of 60, which the pointer has to take over before
    // the finger is gone.
    tracker.FingerUp(3, 61, 71);
    tracker.EndFrame(f);
    EXPECT_TRUE(f.mouseReleased[0]);
    EXPECT_FALSE(f.mouseHeld[0]);
    tracker.EndFrame(f);
    EXPECT_FALSE(f.mouseReleased[0]);
    EXPECT_FLOAT_EQ(f.mouseX, 61) << "the pointer stays where the finger left";
}

TEST(PointerTracker, KeysReportDownOnceAndFocusLossReleasesEverything) {
    platform::PointerTracker tracker;
    InputFrame f;
    tracker.KeyChange(platform::Key::F3, true);
    // A second down without an up in between adds no press to the following frame, where only the
    // held bit remains.
    tracker.KeyChange(platform::Key::F3, true);
    tracker.EndFrame(f);
    EXPECT_TRUE(f.keysPressed & InputFrame::Bit(platform::Key::F3));
    tracker.EndFrame(f);
    EXPECT_FALSE(f.keysPressed & InputFrame::Bit(platform::Key::F3));
    EXPECT_TRUE(f.keysHeld & InputFrame::Bit(platform::Key::F3));
    tracker.MouseButton(0, true);
    tracker.EndFrame(f);
    // The key and the button were both reported as held before this call, so each of them owes the
    // next frame a release.
    tracker.CancelAll();
    tracker.EndFrame(f);
    EXPECT_TRUE(f.keysReleased & InputFrame::Bit(platform::Key::F3));
    EXPECT_EQ(f.keysHeld, 0u);
    EXPECT_TRUE(f.mouseReleased[0]);
    EXPECT_FALSE(f.mouseHeld[0]);
}

}  // namespace
