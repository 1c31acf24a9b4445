#include <gtest/gtest.h>

#include "camera/Shake.h"
#include "content/camera/CameraRig.h"
#include "tests/camera/CameraFixture.h"

using namespace engine;
using namespace Orvik;
using camera_testing::CameraTest;

namespace {
using TrackingCamera = CameraTest;
}

TEST_F(TrackingCamera, FollowsADrivingCarWithItsOffsetAndKeepsItInTheLowerThird) {
    BuildScene(3);
    car->Drive();
    const Vector3 offset{0, content::CameraRig::kHeight, content::CameraRig::kBehind};
    EXPECT_EQ(tracker->BasePos(), offset);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 45.0f);

    DriveFor(3.0f, 9.0f);
    const Vector3 lag = car->transform()->position() + offset - CameraPos();
    EXPECT_NEAR(lag.x, 0, 1e-4f);
    EXPECT_NEAR(lag.y, 0, 1e-4f);
    // Trailing a car at 9 units a second by well under a unit, but far enough to be in plain follow.
    EXPECT_GT(lag.z, 0.2f);
    EXPECT_LT(lag.z, 1.0f);
    const Vector3 view = CarViewport();
    EXPECT_NEAR(view.x, 0.5f, 1e-3f);
    EXPECT_GT(view.y, 0.1f);
    EXPECT_LT(view.y, 1.0f / 3.0f);
    EXPECT_FALSE(tracker->IsGameOver());
}

TEST_F(TrackingCamera, AStandingCarIsClosedInOnUntilItLeavesTheViewOnlyAfterTheFirstLevel) {
    struct Case {
        int level;
        bool framesOut;
    };
    for (const Case c : {Case{0, false}, Case{4, true}}) {
        SCOPED_TRACE(c.level);
        NewScene();
        BuildScene(c.level);
        int frameOuts = 0;
        tracker->onFrameOutAction += [&] { ++frameOuts; };
        car->Drive();
        DriveFor(1.0f, 9.0f);
        // The car stops: within a minute of standing it slips below the bottom tenth of the view.
        float stood = 0;
        while (stood < 60.0f && !tracker->IsGameOver()) {
            Step();
            stood += static_cast<float>(kFrame);
        }
        EXPECT_EQ(tracker->IsGameOver(), c.framesOut);
        if (!c.framesOut) {
            EXPECT_EQ(manager->gameOvers, 0);
            continue;
        }
        // Creeping with a time constant of 16 s from a third of the screen takes a good few seconds.
        EXPECT_GT(stood, 4.0f);
        EXPECT_LT(CarViewport().y, 0.1f);
        EXPECT_EQ(frameOuts, 1);
        auto* shake = cameraObject->GetComponent<Shake>();
        ASSERT_NE(shake, nullptr);
        EXPECT_FLOAT_EQ(shake->shakeSize, 0.7f);
        EXPECT_FLOAT_EQ(shake->shakeDuration, 0.5f);
        // The game is over a second after the frame-out, not before.
        Step(54);
        EXPECT_EQ(manager->gameOvers, 0);
        Step(10);
        EXPECT_EQ(manager->gameOvers, 1);
        Step(120);
        EXPECT_EQ(manager->gameOvers, 1);
        EXPECT_EQ(frameOuts, 1);
    }
}

TEST_F(TrackingCamera, StopsFollowingAfterACrashAndComesBackBehindTheCarAtARevival) {
    BuildScene(2);
    car->Drive();
    DriveFor(0.5f, 9.0f);
    car->Halt();
    EXPECT_FALSE(tracker->IsApproach());
    Step(6);  // 0.1 s
    EXPECT_FALSE(tracker->playTracking);
    const Vector3 left = CameraPos();
    car->transform()->SetPosition({1, 0, 20});
    Step(30);
    EXPECT_EQ(CameraPos(), left);

    tracker->Reactivate();
    EXPECT_EQ(CameraPos(), Vector3(1, content::CameraRig::kHeight, 20 + content::CameraRig::kBehind - 3));
    EXPECT_TRUE(tracker->playTracking);
    EXPECT_TRUE(tracker->IsApproach());
    Step(120);
    EXPECT_NEAR(CameraPos().z, 20 + content::CameraRig::kBehind, 0.21f);
}

TEST_F(TrackingCamera, TheGoalAndTheCourseSwitchTheFollowOff) {
    BuildScene(1);
    car->Drive();
    // The course reaches the camera only through its own interface, found in the scene.
    ICourseCamera* seen = GameObject::FindObjectOfType<ICourseCamera>();
    ASSERT_EQ(seen, static_cast<ICourseCamera*>(provider));
    seen->UpdateIsTracking(false);
    EXPECT_FALSE(tracker->playTracking);
    seen->UpdateIsTracking(true);
    EXPECT_TRUE(tracker->playTracking);
    manager->OnGoal.Invoke();
    EXPECT_FALSE(tracker->playTracking);
    EXPECT_FALSE(tracker->CanUseApproach());
}

TEST_F(TrackingCamera, FollowSpeedStaysWithinOneToTwenty) {
    BuildScene(0);
    for (const auto& [asked, kept] : {std::pair{0, 1}, {50, 20}, {8, 8}, {-3, 1}}) {
        tracker->UpdateSpeed(asked);
        EXPECT_EQ(tracker->Speed(), kept) << asked;
    }
}
