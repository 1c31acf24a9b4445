/*
 * Tests the control of the engine's time scale: direct changes, timed fades and the reset when a
 * scene starts. Fades run on real time, so one that goes down to zero can still finish.
 */
#include <gtest/gtest.h>

#include "camera/TimeController.h"
#include "engine/core/Engine.h"

using namespace engine;
using namespace Orvik;

namespace {
constexpr double kFrame = 1.0 / 60.0;

class TimeControl : public ::testing::Test {
  protected:
    // Members are built in order, so the runtime exists before Instance() is called on the next
    // line.
    Runtime rt;
    TimeController* time = TimeController::Instance();
};
}  // namespace

TEST_F(TimeControl, SetsTheEngineScaleAndNeverSlowsToAStandstill) {
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // 1 - 5 would be negative, so the scale is held at 0.01. The next call adds 2 to that and
    // gives 2.01.
    time->SlowTimeScale(5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    time->RapidTimeScale(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.01f);
    time->UpdateTimeScale(0.05f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
    time->ResetTimeScale();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TimeControl, AFadeToAFreezeFinishesOnRealTime) {
    int finished = 0;
    time->FadeTimer(1.0f, 0.0f, 0.2f, [&] { ++finished; });
    // Six frames are 0.1 s, half of the fade, so the scale should be near 0.5.
    rt.RunFrames(6, kFrame);
    EXPECT_GT(Time::timeScale(), 0.3f);
    EXPECT_LT(Time::timeScale(), 0.7f);
    // Fourteen frames in all make 0.233 s, past the 0.2 s of the fade. The callback has then run
    // once, and the 30 frames further on show that it does not run again.
    rt.RunFrames(8, kFrame);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(finished, 1);
    rt.RunFrames(30, kFrame);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(time->IsFading());
}

TEST_F(TimeControl, SettingTheScaleDuringAFadeEndsTheFade) {
    int finished = 0;
    time->FadeTimer(0.0f, 0.5f, [&] { ++finished; });
    rt.RunFrames(5, kFrame);
    time->UpdateTimeScale(1.0f);
    // A whole second would be ample for the 0.5 s fade to finish, so a count of 0 shows that its
    // callback was dropped with it.
    rt.RunFrames(60, kFrame);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(finished, 0);
}

TEST_F(TimeControl, AFadeFollowsItsCurve) {
    time->fadeCurve = AnimationCurve::Linear(0, 0, 1, 0);  // stays at the start until the very end
    time->FadeTimer(1.0f, 0.25f, 0.2f);
    // Halfway through, an even fade would stand at 0.625; the flat curve keeps it at 1.
    rt.RunFrames(6, kFrame);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST(TimeControlAtSceneLoad, ANewSceneStartsAtTheBaseScaleWhateverTheLastOneLeft) {
    Runtime rt;
    TimeController::Instance()->UpdateTimeScale(0.05f);
    // The next scene builds its own controller, as the game scene does.
    SceneManager::RegisterScene("Next",
                                [] { GameObject::Create("TimeController")->AddComponent<TimeController>(); });
    ASSERT_TRUE(rt.scenes().LoadNow("Next"));
    // The 0.05 would still stand here if the new controller did not set the scale back.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}
