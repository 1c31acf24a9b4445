/*
 * Runs the timed changes of widgets and checks when they apply, when they report their end and
 * what stops them. A change applies its first value inside the call that starts it and reports its
 * end from a later frame. A new change of the same kind replaces the running one, while different
 * kinds share a widget without disturbing each other. Stopped changes leave their value where it
 * was and never call back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PartsFixture.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/TextParts.h"

using namespace engine;
using namespace Orvik;
using partstest::PartsFixture;

TEST_F(PartsFixture, ANewScaleChangeStopsTheRunningOneFromTheScaleReached) {
    auto* w = ImageWidget<ImageParts>("Badge");
    int firstFinished = 0, secondFinished = 0;
    w->ChangeScale({1, 1, 1}, {3, 3, 3}, 1.0f, [&] { ++firstFinished; });
    Step(30);  // about half way
    const float reached = w->LocalScale().x;
    EXPECT_GT(reached, 1.5f);
    EXPECT_LT(reached, 2.5f);
    // Without a starting scale the change begins at the present one. The scale is below the
    // reached value before any frame has run, which shows that the first step is applied within
    // the call.
    w->ChangeScale({1, 1, 1}, 0.5f, [&] { ++secondFinished; });
    EXPECT_LT(w->LocalScale().x, reached) << "the new change starts where the first one was";
    EXPECT_GT(w->LocalScale().x, 1.0f);
    // Two seconds outlast both changes, so a first change that was still alive would have reported
    // by now.
    Step(120);
    EXPECT_EQ(firstFinished, 0) << "the stopped change never reports its end";
    EXPECT_EQ(secondFinished, 1);
    EXPECT_EQ(w->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(PartsFixture, AnimationsOfDifferentKindsRunSideBySide) {
    auto* w = ImageWidget<ImageParts>("Badge");
    std::string finished;
    w->MovePosition(Vector2{0, 0}, Vector2{0, 300}, 0.5f, [&] { finished += "move "; });
    w->ChangeScale({2, 2, 2}, 0.5f, [&] { finished += "scale "; });
    w->ChangeColor(Color::white(), Color::red(), 0.5f, [&] { finished += "colour "; });
    w->Rotate(w->rotationCurve, 90.0f, 0.5f, [&] { finished += "rotation "; });
    // Half a second is 30 frames, so 40 finish all four. They end in the same frame and report in
    // the order they were started.
    Step(40);
    EXPECT_EQ(finished, "move scale colour rotation ");
    EXPECT_NEAR(w->MyAnchoredPos().y, 300, 1e-3f);
    EXPECT_EQ(w->MyImage()->color, Color::red());
    EXPECT_NEAR(w->transform()->localEulerAngles().z, 90, 1e-2f);
}

TEST_F(PartsFixture, ZeroAndNegativeDurationsApplyAtOnceAndFinishOnTheNextFrame) {
    auto* w = ImageWidget<ImageParts>("Badge");
    auto* label = TextWidget<TextParts>("Label", "Go", Color::white());
    // Each case pairs a starter, which receives the callback to pass on, with a test of the target
    // value, so one loop can cover every kind of change.
    struct Case {
        const char* what;
        std::function<void(std::function<void()>)> start;
        std::function<bool()> reached;
    } cases[] = {
        {"move",
         [&](auto done) {
             w->MovePosition(w->movementCurve, {40, 80}, 0, done);
         },
         [&] {
             return w->MyAnchoredPos() == Vector2{40, 80};
         }},
        {"scale",
         [&](auto done) {
             // A negative duration must behave exactly like zero.
             w->ChangeScale({2, 2, 1}, -1.0f, done);
         },
         [&] {
             return w->LocalScale() == Vector3{2, 2, 1};
         }},
        {"image colour", [&](auto done) { w->ChangeColor(Color::white(), Color::blue(), 0, done); },
         [&] { return w->MyColor() == Color::blue(); }},
        {"text colour", [&](auto done) { label->ChangeTextColor(Color::white(), Color::red(), 0, done); },
         [&] { return label->TextColor() == Color::red(); }},
        {"rotation", [&](auto done) { w->Rotate(w->rotationCurve, 45, 0, done); },
         [&] { return std::fabs(w->transform()->localEulerAngles().z - 45) < 1e-2f; }},
    };
    for (const Case& c : cases) {
        int finished = 0;
        c.start([&] { ++finished; });
        EXPECT_TRUE(c.reached()) << c.what << ": the target is there in the frame it starts";
        EXPECT_EQ(finished, 0) << c.what;
        Step();
        EXPECT_EQ(finished, 1) << c.what << ": the end is reported one frame later";
        // More frames show that the end is reported once and not again in each later frame.
        Step(3);
        EXPECT_EQ(finished, 1) << c.what;
    }
}

TEST_F(PartsFixture, DeactivatingAWidgetStopsItsAnimations) {
    auto* w = ImageWidget<ImageParts>("Badge");
    int finished = 0;
    w->ChangeColor(Color::white(), Color::black(), 0.3f, [&] { ++finished; });
    // Five of 18 frames have run, so the colour is part of the way to black. Coming up again does
    // not resume the change, even after 60 more frames.
    Step(5);
    w->Deactivate();
    EXPECT_FALSE(w->IsActive());
    EXPECT_FALSE(w->gameObject()->activeSelf());
    w->Activate();
    Step(60);
    EXPECT_EQ(finished, 0);
    EXPECT_NE(w->MyColor(), Color::black()) << "the colour stays where the stop left it";
}
