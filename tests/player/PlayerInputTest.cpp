/*
 * Checks how touches reach the car: from touch phase to push and brake flags, to drag distance, to
 * the end of a revival and to the hold gauge. Apart from the phase table, which calls the observer
 * directly, a test gives the input system a timed finger script, brings the player up with Prepare
 * and Init, and runs frames until the script's times have passed. Script seconds and frames share
 * one clock, and RunFrames without a step length advances 1/60 s a frame, so each frame count
 * belongs to an event time.
 */
#include <string>

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/input/HoldGauge.h"
#include "player/input/PlayerOperationObserver.h"
#include "tests/player/PlayerFixture.h"

namespace player_test {

class PlayerInputTest : public PlayerTest {
  protected:
    // ASSERT_TRUE leaves only this helper, which therefore has to return void. A script that does
    // not parse marks the test as failed, but the calling test runs on without a finger.
    void Finger(const std::string& script) {
        std::string error;
        auto input = InputSystem::Create(nullptr, script, &error);
        ASSERT_TRUE(input) << error;
        rt->AddSystem(std::move(input));
    }
    PlayerOperationObserver* Observer() const { return player->GetOperationObserver(); }
};

TEST_F(PlayerInputTest, TouchPhasesMapToTheCarsOperation) {
    player->Prepare();
    player->Init();
    player->Activate();
    struct Case {
        TouchInfo phase;
        bool pushing;
        bool braking;
    };
    // Each row follows the one before: Canceled leaves the car with the last phase it got.
    const Case cases[] = {
        {TouchInfo::Began, true, false}, {TouchInfo::Stationary, true, false},
        {TouchInfo::Moved, true, false}, {TouchInfo::Canceled, true, false},
        {TouchInfo::Ended, false, true}, {TouchInfo::Canceled, false, true},
        {TouchInfo::Moved, true, true},  // a finger seen again without a touch-down keeps the brake flag
        {TouchInfo::Began, true, false},
    };
    // The car is not reset between rows and a failed EXPECT does not stop the loop, so one wrong
    // row can drag later ones with it; the first traced phase is the one to look at.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.phase));
        Observer()->OnTap(c.phase);
        EXPECT_EQ(mover->IsPushing(), c.pushing);
        EXPECT_EQ(mover->IsBraking(), c.braking);
    }
}

TEST_F(PlayerInputTest, TheFingerDrivesTheCarOnlyWhileItIsOperational) {
    // The first press, from 0.2 to 0.5 s, lies wholly before Activate; the second, from 1.0 to 2.0
    // s, spans the check at 1.5 s.
    Finger("down@0.2:270,300,up@0.5,down@1.0,up@2.0");
    player->Prepare();
    player->Init();
    rt->RunFrames(42);  // 0.7 s: a press and release while the car waits at the start
    EXPECT_EQ(Observer()->LastTouchInfo(), TouchInfo::None) << "an inert car is not polled";
    player->Activate();
    const float z = player->MyWorldPos().z;
    rt->RunFrames(48);  // to 1.5 s, the finger down since 1.0 s
    EXPECT_TRUE(mover->IsPushing());
    EXPECT_GT(mover->CurrentSpeed(), 0);
    EXPECT_GT(player->MyWorldPos().z, z);
    EXPECT_GT(Observer()->TouchTime(), 0.4f);
    rt->RunFrames(36);  // to 2.1 s, lifted at 2.0 s
    EXPECT_FALSE(mover->IsPushing());
    // Only about 0.1 s has passed since the lift. Much later the car would be at rest and the flag
    // cleared again.
    EXPECT_TRUE(mover->IsBraking());
}

TEST_F(PlayerInputTest, DragIsMeasuredAgainstTheScreenWidthOnBothAxes) {
    // The pixel positions in the script give the expected fractions only at this width, so any
    // other screen stops the test here.
    ASSERT_EQ(Screen::width(), 540);
    // A quarter of the width to the right, then the same number of pixels up.
    Finger("down@0.1:100,100,move@0.3:235,100,move@0.5:235,235");
    // Each move covers 135 pixels, a quarter of 540, yet 0.5 is expected: a distance of 1 stands
    // for half the screen width. The 24 frames end at 0.4 s, between the two moves, and 12 more
    // end at 0.6 s, after both.
    player->Prepare();
    player->Init();
    player->Activate();
    rt->RunFrames(24);
    EXPECT_NEAR(Observer()->NormalizedDistanceToDrag().x, 0.5f, 1e-4f);
    EXPECT_NEAR(Observer()->NormalizedDistanceToDrag().y, 0.0f, 1e-4f);
    rt->RunFrames(12);
    EXPECT_NEAR(Observer()->NormalizedDistanceToDrag().x, 0.5f, 1e-4f);
    EXPECT_NEAR(Observer()->NormalizedDistanceToDrag().y, 0.5f, 1e-4f) << "height counts in widths too";
}

TEST_F(PlayerInputTest, ARevivedCarWaitsForAnyFingerThenDrives) {
    Finger("down@1.0,up@1.5");
    PrepareAndActivate();  // 10 frames
    player->OnFrameOut();
    player->Reactivate();
    // PrepareAndActivate has used 10 frames, so these 30 end at about 0.67 s, before the finger
    // lands; the next 25 end at about 1.08 s.
    rt->RunFrames(30);
    EXPECT_EQ(player->MyState(), ActorState::State::Ignore);
    rt->RunFrames(25);  // past 1.0 s
    EXPECT_EQ(player->MyState(), ActorState::State::Operational);
    EXPECT_EQ(player->MyMode(), PlayerState::Mode::Normal);
}

}  // namespace player_test

namespace player_test {

class HoldGaugeTest : public PlayerInputTest {
  protected:
    void BuildGauge() {
        GameObject* go = GameObject::Create("HoldGauge");
        // The object stays inactive until fillArea is set, so whatever the gauge does on
        // activation finds its fill part in place.
        go->SetActive(false);
        RectTransform::Of(go);
        go->AddComponent<Image>();
        GameObject* fill = GameObject::Create("Fill");
        fill->transform()->SetParent(go->transform(), false);
        RectTransform::Of(fill);
        fill->AddComponent<Image>()->type = Image::Type::Filled;
        gauge = go->AddComponent<HoldGauge>();
        gauge->fillArea = fill->AddComponent<ImageParts>();
        go->SetActive(true);
        gauge->SetPlayerProvider(player);
        player->Prepare();
        player->Init();
        // The gauge starts last, once it has a prepared player. The car is not activated here, so
        // the gauge also has to work while the car waits at the start.
        gauge->Lanch();
    }
    HoldGauge* gauge = nullptr;
};

TEST_F(HoldGaugeTest, HoldingFillsTheGaugeToPowerUpAndLettingGoDrainsItBackToNormal) {
    Finger("down@0.1,up@6.5");
    BuildGauge();
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 0.1f) << "starts empty";
    rt->RunFrames(60);
    const float afterOneSecond = gauge->FillAmount();
    EXPECT_GT(afterOneSecond, 0.1f);
    EXPECT_EQ(player->MyMode(), PlayerState::Mode::Normal);
    // Together with the first 60 frames this is 390 frames, or 6.5 s: the mode is read just as the
    // finger lifts, before draining can end the power-up.
    rt->RunFrames(330);  // to 6.5 s
    EXPECT_EQ(player->MyMode(), PlayerState::Mode::PowerUp);
    rt->RunFrames(180);  // 3 s with the finger up
    EXPECT_EQ(player->MyMode(), PlayerState::Mode::Normal);
    EXPECT_NEAR(gauge->FillAmount(), 0.1f, 0.01f);
}

TEST_F(HoldGaugeTest, TheGaugeStandsStillInTheAirAndStopsAtACrash) {
    Finger("down@0.1");
    BuildGauge();
    rt->RunFrames(60);
    player->IsAir = true;
    rt->RunFrames(10);  // the last 0.1 s step started on the ground settles
    const float shown = gauge->FillAmount();
    rt->RunFrames(30);
    EXPECT_FLOAT_EQ(gauge->FillAmount(), shown);
    player->IsAir = false;
    rt->RunFrames(10);
    EXPECT_GT(gauge->FillAmount(), shown);
    player->Activate();
    // Leaving the view ends the run here, without any traffic. The gauge must switch off and show
    // its empty 0.1 within this call, as no frame runs before the checks.
    player->OnFrameOut();
    EXPECT_FALSE(gauge->IsGaugeActive());
    EXPECT_FLOAT_EQ(gauge->FillAmount(), 0.1f);
}

}  // namespace player_test
