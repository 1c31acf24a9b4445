/*
 * Runs whole game frames against the input layer and checks what game code reads back from it.
 * Input enters as a timed script, as hand-written frames from a canned source, or as SDL events
 * given to an offscreen window. The InputSystem turns it into one state per frame, which the
 * static Input calls return and which the Recorder component copies during Update. Each test
 * builds its own Runtime, and those that want input add the InputSystem before the first frame
 * runs.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "platform/input/InputSource.h"
#include "platform/window/Window.h"

namespace {

using engine::TouchPhase;
using engine::Input::GetTouch;
using engine::Input::touchCount;

// What game code saw in Update, frame by frame.
struct Seen {
    // Counted from 1, so in a full recording the entry at index i belongs to frame i + 1.
    uint64_t frame;
    int touches;
    // Means something only when touches is above 0; otherwise it stays at Canceled.
    TouchPhase phase;
    engine::Vector2 position;
    // Mouse button 0, which the scripted finger drives as well, so a press shows up both here and
    // as a touch.
    bool buttonDown, button, buttonUp;
};

class Recorder : public engine::MonoBehaviour {
  public:
    // Borrowed from the test, which must set it before the first frame because Update writes
    // through it.
    std::vector<Seen>* out = nullptr;
    void Update() override {
        Seen s{engine::Time::frameCount(),
               touchCount(),
               TouchPhase::Canceled,
               {},
               engine::Input::GetMouseButtonDown(0),
               engine::Input::GetMouseButton(0),
               engine::Input::GetMouseButtonUp(0)};
        // GetTouch throws for an index that has no touch, so the count has to be looked at first.
        if (s.touches > 0) {
            s.phase = GetTouch(0).phase;
            s.position = GetTouch(0).position;
        }
        out->push_back(s);
    }
};

// A source that plays back frames a test wrote.
class CannedSource : public platform::InputSource {
  public:
    std::vector<platform::InputFrame> frames;
    size_t next = 0;
    void Poll(const platform::PollContext&, platform::InputFrame& out) override {
        // Once the written frames are used up the source reports empty input, so a test can step
        // on without writing more.
        out = next < frames.size() ? frames[next++] : platform::InputFrame{};
    }
};

TEST(Input, ScriptedFingerReachesUpdateInTheEnginesPhases) {
    engine::Runtime runtime;
    engine::Screen::SetSize(540, 960);
    std::string error;
    // There is no window here, so the script alone supplies the finger.
    auto input = engine::InputSystem::Create(nullptr, "down@0.1,up@0.3", &error);
    ASSERT_NE(input, nullptr) << error;
    runtime.AddSystem(std::move(input));
    std::vector<Seen> seen;
    engine::GameObject::Create("Recorder")->AddComponent<Recorder>()->out = &seen;
    // 30 frames cover 0.5 s: the release at 0.3 s and a tail without touches.
    runtime.RunFrames(30, 1.0 / 60.0);
    ASSERT_EQ(seen.size(), 30u);
    int began = -1, ended = -1;
    for (size_t i = 0; i < seen.size(); ++i) {
        // A second Began or Ended would overwrite the index and so show up as a wrong frame number
        // below.
        if (seen[i].touches && seen[i].phase == TouchPhase::Began) began = static_cast<int>(i);
        if (seen[i].touches && seen[i].phase == TouchPhase::Ended) ended = static_cast<int>(i);
    }
    // Frame k (counted from 1) starts at k/60 s on the game's clock.
    ASSERT_GE(began, 0);
    // 0.1 s * 60 gives frame 6 for the press, and 0.3 s * 60 gives frame 18 for the release.
    EXPECT_EQ(seen[static_cast<size_t>(began)].frame, 6u);
    EXPECT_EQ(seen[static_cast<size_t>(ended)].frame, 18u);
    // The script names no place, and the finger lands in the middle of the 540 x 960 screen.
    EXPECT_EQ(seen[static_cast<size_t>(began)].position, engine::Vector2(270, 480));
    EXPECT_TRUE(seen[static_cast<size_t>(began)].buttonDown);
    EXPECT_TRUE(seen[static_cast<size_t>(ended)].buttonUp);
    for (int i = began + 1; i < ended; ++i) {
        EXPECT_EQ(seen[static_cast<size_t>(i)].phase, TouchPhase::Stationary);
        EXPECT_TRUE(seen[static_cast<size_t>(i)].button);
    }
    EXPECT_EQ(seen.back().touches, 0);
    EXPECT_TRUE(engine::Input::touchSupported());
}

TEST(Input, MalformedScriptIsRefusedWithTheReason) {
    engine::Runtime runtime;
    std::string error;
    // The first entry is well formed, so this also shows that one bad word rejects the whole
    // script.
    EXPECT_EQ(engine::InputSystem::Create(nullptr, "down@1.0,dwon@2", &error), nullptr);
    EXPECT_NE(error.find("dwon"), std::string::npos) << error;
    auto none = engine::InputSystem::Create(nullptr, "", &error);
    EXPECT_NE(none, nullptr) << "no script, no window: a system without input";
}

TEST(Input, WithoutAnInputSystemThereIsNoInput) {
    engine::Runtime runtime;
    EXPECT_EQ(touchCount(), 0);
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_THROW(GetTouch(0), std::invalid_argument);
}

TEST(Input, KeysButtonsAndTouchesComeFromTheFrame) {
    engine::Runtime runtime;
    auto canned = std::make_unique<CannedSource>();
    platform::InputFrame f;
    f.touchCount = 2;
    // Finger id, position, movement and phase: finger 3 is at (10, 20) and has moved by (1, -2).
    f.touches[0] = {3, 10, 20, 1, -2, platform::TouchPhase::Moved};
    f.touches[1] = {4, 30, 40, 0, 0, platform::TouchPhase::Began};
    f.keysPressed =
        platform::InputFrame::Bit(platform::Key::F3) | platform::InputFrame::Bit(platform::Key::Escape);
    f.keysHeld = f.keysPressed;
    f.mouseX = 5;
    f.mouseY = 6;
    f.mouseHeld[1] = true;
    // The frames have to be queued before the source is moved into the system, because canned is
    // null afterwards.
    canned->frames.push_back(f);
    platform::InputFrame quit;
    quit.quitRequested = true;
    canned->frames.push_back(quit);
    runtime.AddSystem(std::make_unique<engine::InputSystem>(std::move(canned)));

    runtime.Step(1.0 / 60.0);
    ASSERT_EQ(touchCount(), 2);
    const engine::Touch t = GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, engine::Vector2(1, -2));
    // The test writes no time into the frame; the touch takes the length of the step.
    EXPECT_NEAR(t.deltaTime, 1.0f / 60.0f, 1e-6f);
    EXPECT_EQ(GetTouch(1).phase, TouchPhase::Began);
    EXPECT_THROW(GetTouch(2), std::invalid_argument);
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::F3));
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::Escape));
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::F11));
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::None));
    EXPECT_TRUE(engine::Input::GetMouseButton(1));
    // An unknown button number is answered with false, whereas a touch index past the end throws.
    EXPECT_FALSE(engine::Input::GetMouseButton(7));
    EXPECT_EQ(engine::Input::mousePosition(), engine::Vector3(5, 6, 0));
    // The quit request sits in the second frame and must not show before that frame is polled.
    EXPECT_FALSE(runtime.quitRequested());

    runtime.Step(1.0 / 60.0);
    EXPECT_EQ(touchCount(), 0);
    EXPECT_TRUE(runtime.quitRequested()) << "closing the window quits";
}

}  // namespace

namespace {

// The window drains SDL's queue and passes each event on; input hears it through the window's listeners.
TEST(InputWindowed, EventsHandedOnByTheWindowBecomeTouchesAndTheScriptTakesOverThePointer) {
    std::string error;
    // Declared outside the two blocks so that it outlives both runtimes, whose input systems
    // listen to it.
    auto window = platform::Window::Create({.width = 540, .height = 960, .offscreen = true}, &error);
    ASSERT_NE(window, nullptr) << error;
    {
        engine::Runtime runtime;
        engine::Screen::SetSize(window->drawableWidth(), window->drawableHeight());
        auto input = engine::InputSystem::Create(window.get(), "", &error);
        ASSERT_NE(input, nullptr) << error;
        runtime.AddSystem(std::move(input));
        SDL_Event down{};
        down.type = SDL_FINGERDOWN;
        down.tfinger.touchId = 1;
        down.tfinger.fingerId = 77;
        down.tfinger.x = 0.5f;
        down.tfinger.y = 0.75f;
        window->HandleEvent(down);
        runtime.Step(1.0 / 60.0);
        ASSERT_EQ(touchCount(), 1);
        EXPECT_EQ(GetTouch(0).phase, TouchPhase::Began);
        // SDL gives finger positions as fractions measured from the top left, while the engine
        // counts y from the bottom: x = 0.5 * 540 = 270, y = (1 - 0.75) * 960 = 240.
        EXPECT_EQ(GetTouch(0).position, engine::Vector2(270, 240));
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_ESCAPE;
        window->HandleEvent(key);
        runtime.Step(1.0 / 60.0);
        EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    }
    {
        // The first runtime ended with its block and took its input system along, so the window
        // now serves this one.
        engine::Runtime runtime;
        auto input = engine::InputSystem::Create(window.get(), "down@0.05,up@1", &error);
        ASSERT_NE(input, nullptr) << error;
        runtime.AddSystem(std::move(input));
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_LEFT;
        window->HandleEvent(click);
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_F3;
        window->HandleEvent(key);
        runtime.Step(1.0 / 60.0);
        EXPECT_FALSE(engine::Input::GetMouseButtonDown(0))
            << "the real mouse is not heard while the script plays";
        EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::F3)) << "keys still come from the window";
        runtime.RunFrames(2, 1.0 / 60.0);  // frame 3 starts at 0.05 s
        ASSERT_EQ(touchCount(), 1);
        EXPECT_EQ(GetTouch(0).phase, TouchPhase::Began);
    }
}

}  // namespace
