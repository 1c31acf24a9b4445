/*
 * Plays touch scripts through a ScriptedTouchSource at 60 frames per second and checks on which
 * frame each phase appears. Play parses the text, polls once per frame and keeps what came out,
 * and the tests then look frames up by index, where second t falls on frame t * 60. Steps that
 * share a time are spread over successive frames, so each phase can still be seen.
 */
#include "platform/input/ScriptedTouchSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::TouchPhase;

struct Timeline {
    // Frame index -> phase of touch 0, or -1 for none.
    std::vector<int> phases;
    // Runs parallel to phases; the whole frame is kept so that positions, deltas and mouse state
    // can be checked too.
    std::vector<platform::InputFrame> frames;
};

Timeline Play(const char* text, int frameCount, int width = 540, int height = 960) {
    std::string error;
    auto script = platform::TouchScript::Parse(text, &error);
    EXPECT_TRUE(script) << error;
    platform::ScriptedTouchSource source(*script);
    Timeline t;
    for (int i = 0; i < frameCount; ++i) {
        // The game's clock: frame i starts at i/60 s.
        platform::InputFrame f;
        source.Poll({i / 60.0, width, height}, f);
        t.phases.push_back(f.touchCount ? static_cast<int>(f.touches[0].phase) : -1);
        t.frames.push_back(f);
    }
    return t;
}

// Gives the index of the first match, or -1, which is no valid index, when the phase does not
// occur.
int FirstFrame(const Timeline& t, TouchPhase phase) {
    for (size_t i = 0; i < t.phases.size(); ++i)
        if (t.phases[i] == static_cast<int>(phase)) return static_cast<int>(i);
    return -1;
}

TEST(ScriptedTouchSource, HoldsFromDownToUpOnTheGameClock) {
    // 1.0 s is frame 60 and 2.5 s is frame 150; the frames strictly between are Stationary because
    // the finger does not move.
    const Timeline t = Play("down@1.0,up@2.5", 200);
    EXPECT_EQ(FirstFrame(t, TouchPhase::Began), 60);
    EXPECT_EQ(FirstFrame(t, TouchPhase::Ended), 150);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(t.phases[static_cast<size_t>(i)], -1) << i;
    for (int i = 61; i < 150; ++i)
        EXPECT_EQ(t.phases[static_cast<size_t>(i)], static_cast<int>(TouchPhase::Stationary)) << i;
    for (int i = 151; i < 200; ++i) EXPECT_EQ(t.phases[static_cast<size_t>(i)], -1) << i;
    // At the centre of the screen, and the left button follows the finger.
    EXPECT_FLOAT_EQ(t.frames[60].touches[0].x, 270);
    EXPECT_FLOAT_EQ(t.frames[60].touches[0].y, 480);
    EXPECT_TRUE(t.frames[60].mousePressed[0]);
    EXPECT_TRUE(t.frames[150].mouseReleased[0]);
    EXPECT_TRUE(t.frames[0].touchSupported);
}

TEST(ScriptedTouchSource, DownAndUpAtOneTimeStillShowBothPhases) {
    // 0.5 s is frame 30. The three steps due then take frames 30, 31 and 32, one each, and the
    // finger rests until the up at 1 s, frame 60.
    const Timeline t = Play("down@0.5,up@0.5,down@0.5,up@1", 70);
    EXPECT_EQ(t.phases[30], static_cast<int>(TouchPhase::Began));
    EXPECT_EQ(t.phases[31], static_cast<int>(TouchPhase::Ended));
    EXPECT_EQ(t.phases[32], static_cast<int>(TouchPhase::Began));
    EXPECT_EQ(t.phases[33], static_cast<int>(TouchPhase::Stationary));
    EXPECT_EQ(t.phases[60], static_cast<int>(TouchPhase::Ended));
}

TEST(ScriptedTouchSource, PositionsAndMovesAreUsed) {
    // The steps fall on frames 6, 12 and 18. Going from 100,200 to 150,260 gives the delta of 50
    // and 60.
    const Timeline t = Play("down@0.1:100,200,move@0.2:150,260,up@0.3", 25);
    const auto& began = t.frames[6];
    ASSERT_EQ(began.touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(began.touches[0].x, 100);
    EXPECT_FLOAT_EQ(began.touches[0].y, 200);
    const int moved = FirstFrame(t, TouchPhase::Moved);
    ASSERT_EQ(moved, 12);
    EXPECT_FLOAT_EQ(t.frames[12].touches[0].dx, 50);
    EXPECT_FLOAT_EQ(t.frames[12].touches[0].dy, 60);
    EXPECT_FLOAT_EQ(t.frames[18].touches[0].x, 150) << "up keeps the last position";
}

}  // namespace
