/*
 * Drives the screen fade frame by frame over a canvas with one button, and counts clicks to learn
 * whether the fade lets touches through. Fading out ends covered and keeps blocking, while fading
 * in ends with the image disabled and the button reachable again. Callbacks arrive from later
 * frames, so the tests step the runtime before they expect one. The last test leaves out the
 * templates and checks that the callback keeps its timing without an image.
 */
#include <gtest/gtest.h>

#include "content/ui/GameCanvas.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTouch.h"
#include "ui/panels/FadeManager.h"
#include "ui/panels/OrvikCanvas.h"

using namespace engine;
using namespace Orvik;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// A canvas with a button under where the fade goes.
class Fade : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        // The fade manager makes its background from a template, so the templates must be
        // registered before it is added. Without them it logs an error and has no background.
        content::RegisterUiTemplates();
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<OrvikCanvas>();
        GameObject* go = GameObject::Create("Retry");
        go->transform()->SetParent(root->transform(), false);
        RectTransform::Of(go)->SetSizeDelta({400, 200});
        go->AddComponent<Image>();
        go->AddComponent<Button>()->onClick += [this] { ++clicks; };
        fade = GameObject::Create("FadeManager")->AddComponent<FadeManager>();
    }
    Image* image() { return fade->Background()->MyImage(); }
    void Step(int n = 1) { rt.RunFrames(n, kFrame); }

    Runtime rt;
    FadeManager* fade = nullptr;
    int clicks = 0;
};
}  // namespace

TEST_F(Fade, TheFadeImageStretchesOverTheCanvasAndWaitsHidden) {
    ASSERT_NE(fade->Background(), nullptr);
    EXPECT_FALSE(image()->enabled());
    const Rect r = fade->Background()->RectTrans()->WorldRect();
    EXPECT_NEAR(r.x, 0, 1e-3f);
    EXPECT_NEAR(r.width, 540, 1e-3f);
    EXPECT_NEAR(r.height, 960, 1e-3f);
    UiTouch::Tap("Retry");
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Fade, FadingOutCoversAndTakesEveryTouchUntilFadingIn) {
    int covered = 0;
    fade->FadeOut(Color::black(), 0.2f, [&] { ++covered; });
    EXPECT_TRUE(image()->enabled());
    EXPECT_LT(image()->color.a, 0.2f);
    // At 60 frames a second a 0.2 second fade takes about 12 frames. Six are half of it, and the
    // 11 that follow carry it past the end.
    Step(6);
    EXPECT_EQ(covered, 0);
    UiTouch::Tap("Retry");
    Step();
    EXPECT_EQ(clicks, 0) << "the fade takes the touch while it comes";
    Step(10);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(image()->color, Color::black());
    Step(30);
    EXPECT_TRUE(image()->enabled()) << "it stays over the screen";
    UiTouch::Tap("Retry");
    Step();
    EXPECT_EQ(clicks, 0);

    int shown = 0;
    // The same 12 frames apply on the way back, so 20 are enough for the image to go off and free
    // the button.
    fade->FadeIn(Color::black(), 0.2f, [&] { ++shown; });
    Step(20);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(image()->enabled()) << "it hides itself after fading in";
    UiTouch::Tap("Retry");
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Fade, ANewFadeTakesOverAndTheFirstCallbackNeverRuns) {
    int out = 0, in = 0;
    fade->FadeOut(Color::black(), 0.5f, [&] { ++out; });
    Step(10);
    const float reached = image()->color.a;
    // Starting from the alpha already reached keeps the picture from jumping when the direction
    // turns.
    fade->FadeIn(Color(0, 0, 0, reached), 0.2f, [&] { ++in; });
    // Sixty frames run past the ends of both fades, 30 frames for the first and 12 for the second,
    // so a surviving first callback would have shown up.
    Step(60);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(in, 1);
    EXPECT_FALSE(image()->enabled());
}

TEST_F(Fade, AZeroDurationFadeStillCallsBackOnTheNextFrame) {
    int done = 0;
    fade->FadeOut(Color::black(), 0, [&] { ++done; });
    EXPECT_EQ(image()->color, Color::black());
    EXPECT_EQ(done, 0);
    Step();
    EXPECT_EQ(done, 1);
    // A negative duration is taken like zero, and an empty callback is allowed.
    fade->FadeIn(Color::black(), -1, nullptr);
    Step();
    EXPECT_FALSE(image()->enabled()) << "no callback: it only hides";
}

TEST(FadeWithoutImage, AMissingTemplateIsReportedAndTheCallbackStillComes) {
    Runtime rt;
    LogCapture logs;
    auto* fade = GameObject::Create("FadeManager")->AddComponent<FadeManager>();
    EXPECT_TRUE(logs.Contains("OrvikPrefabs/Ui/FadeBackground", LogType::Error));
    EXPECT_EQ(fade->Background(), nullptr);
    int loaded = 0;
    fade->FadeOut(Color::black(), 0.2f, [&] { ++loaded; });
    // The wait is kept even with nothing to draw: 5 frames are 0.08 seconds, short of the 0.2
    // asked for, and 15 frames are 0.25.
    rt.RunFrames(5, kFrame);
    EXPECT_EQ(loaded, 0);
    rt.RunFrames(10, kFrame);
    EXPECT_EQ(loaded, 1) << "a scene load behind the fade is never lost";
}
