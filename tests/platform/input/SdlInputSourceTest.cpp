// SDL events built by hand (and pushed through SDL's own queue): no window and no display needed.
#include "platform/input/sdl/SdlInputSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using platform::TouchPhase;

// Time 0 and one screen size for each poll; the expected pixels are worked out from it, such as
// 0.25 * 540 = 135.
constexpr platform::PollContext kScreen{0.0, 540, 960};

// x and y are fractions of the window from 0 to 1, as SDL reports them. The event is zeroed first,
// so fields not set here are 0.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Positions are window pixels with y counted from the top. which is 0 unless a test passes SDL's
// marker for a mouse event made from a touch.
SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// repeat is 0 for a real press and non-zero when the system sends the key again because it is held
// down.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// Each test starts with a fresh source that has polled once. Events go in through Handle and come
// out with the next Frame call, so a second Frame call in a row shows what happens when nothing
// new arrived.
class SdlInputSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Pumping is off so that the frames depend on the events given to Handle and not on what
        // SDL has queued itself.
        source.SetPumping(false);
        Frame();  // learn the screen size
    }
    platform::InputFrame Frame() {
        platform::InputFrame f;
        source.Poll(kScreen, f);
        return f;
    }
    platform::SdlInputSource source;
};

TEST_F(SdlInputSourceTest, TouchEventsBecomePhasesInBottomLeftPixels) {
    // 0.25 from the top is 0.75 from the bottom, so y is 0.75 * 960 = 720; x is 0.25 * 540 = 135.
    source.Handle(Finger(SDL_FINGERDOWN, 42, 0.25f, 0.25f));
    auto f = Frame();
    ASSERT_EQ(f.touchCount, 1);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(f.touches[0].x, 135);
    EXPECT_FLOAT_EQ(f.touches[0].y, 720) << "SDL's y runs down, ours up";
    EXPECT_EQ(Frame().touches[0].phase, TouchPhase::Stationary);
    // x goes from 0.25 to 0.5 of 540, that is from 135 to 270, so dx is 135.
    source.Handle(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.25f));
    f = Frame();
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(f.touches[0].dx, 135);
    source.Handle(Finger(SDL_FINGERUP, 42, 0.5f, 0.25f));
    EXPECT_EQ(Frame().touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Frame().touchCount, 0);
}

TEST_F(SdlInputSourceTest, MouseClickIsButtonZeroAndNotATouch) {
    // Mouse events are in pixels already, so x is kept and y is only flipped: 960 - 60 = 900.
    source.Handle(Button(SDL_MOUSEBUTTONDOWN, 100, 60));
    auto f = Frame();
    EXPECT_TRUE(f.mousePressed[0]);
    EXPECT_EQ(f.touchCount, 0);
    EXPECT_FLOAT_EQ(f.mouseX, 100);
    EXPECT_FLOAT_EQ(f.mouseY, 900);
    source.Handle(Button(SDL_MOUSEBUTTONUP, 100, 60));
    f = Frame();
    EXPECT_TRUE(f.mouseReleased[0]);
    EXPECT_FALSE(f.mouseHeld[0]);
}

TEST_F(SdlInputSourceTest, SdlsCopiesOfTouchAndMouseAreNotCountedTwice) {
    // SDL can send a mouse event made from a touch and a touch event made from the mouse, marked
    // by these two ids. Counting them would report one action twice, so neither may leave a trace
    // in the frame.
    source.Handle(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    source.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    auto f = Frame();
    EXPECT_EQ(f.touchCount, 0);
    EXPECT_FALSE(f.mousePressed[0]);
}

TEST_F(SdlInputSourceTest, LosingFocusCancelsTheFinger) {
    source.Handle(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    // This frame reports Began, so the loss of focus below acts on a finger that has already been
    // seen.
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    source.Handle(focus);
    auto f = Frame();
    ASSERT_EQ(f.touchCount, 1);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(Frame().touchCount, 0);
}

TEST_F(SdlInputSourceTest, KeysAndCloseAreReported) {
    source.Handle(KeyEvent(SDL_KEYDOWN, SDLK_F11));
    source.Handle(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    auto f = Frame();
    EXPECT_TRUE(f.keysPressed & platform::InputFrame::Bit(platform::Key::F11));
    EXPECT_TRUE(f.keysPressed & platform::InputFrame::Bit(platform::Key::Escape));
    source.Handle(KeyEvent(SDL_KEYDOWN, SDLK_F11, 1));  // auto-repeat is not a new press
    f = Frame();
    EXPECT_FALSE(f.keysPressed & platform::InputFrame::Bit(platform::Key::F11));
    source.Handle(KeyEvent(SDL_KEYUP, SDLK_F11));
    f = Frame();
    EXPECT_TRUE(f.keysReleased & platform::InputFrame::Bit(platform::Key::F11));
    EXPECT_FALSE(f.quitRequested);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    source.Handle(quit);
    EXPECT_TRUE(Frame().quitRequested);
}

TEST(SdlInputSourcePump, ReadsSdlsQueueAndShowsEveryEventToTheListener) {
    // Stays outside the fixture because pumping has to be on here: Poll itself takes the events
    // from SDL's queue.
    platform::SdlInputSource source;
    int seen = 0;
    source.SetEventListener([&](const SDL_Event&) { ++seen; });
    platform::InputFrame f;
    source.Poll(kScreen, f);  // drain whatever SDL queued at start-up
    // Reset after the drain, so that the count covers only the event pushed below.
    seen = 0;
    SDL_Event down = Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
    source.Poll(kScreen, f);
    EXPECT_EQ(seen, 1);
    ASSERT_EQ(f.touchCount, 1);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(f.touches[0].y, 480);
}

}  // namespace
