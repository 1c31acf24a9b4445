/*
 * Puts the game's own car and its camera rig on a plain course and checks the framing of a drive,
 * the end of a run by frame-out, and the follow after a revival. Each test calls Build once and
 * first, since it fills in the camera and tracker pointers and activates the car, then presses or
 * releases with Hold and Release while RunSeconds moves game time on. What the camera decides is
 * read back from the tracker, the player and the fixture's game manager.
 */
#include <gtest/gtest.h>

#include "camera/TargetTrackingCamera.h"
#include "content/camera/CameraRig.h"
#include "tests/player/PlayerFixture.h"

using namespace engine;
using namespace Orvik;

namespace {
// The game's car on a plain course, with the game camera handed to it as the game scene does.
class CarCamera : public player_test::PlayerTest {
  protected:
    // The level is previewed before the rig is built, and the camera is given its car before
    // PrepareAndActivate starts the scene. Level 0 never frames a standing car out, so the
    // frame-out test needs a higher one.
    void Build(int level) {
        Screen::SetSize(540, 960);
        LevelManager::Instance()->PreviewLevel(level);
        camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        content::CameraRig::Build(camera);
        content::CameraRig::FollowCar(camera, player);
        tracker = camera->GetComponent<TargetTrackingCamera>();
        PrepareAndActivate();
    }
    GameObject* camera = nullptr;
    TargetTrackingCamera* tracker = nullptr;
};
}  // namespace

TEST_F(CarCamera, ACarLeftStandingFramesOutAndTheRunEndsASecondLater) {
    Build(2);
    Hold();
    RunSeconds(1.0f);
    Release();
    RunSeconds(1.0f);
    ASSERT_TRUE(player->IsActive());
    ASSERT_GT(player->MyWorldPos().z, 2.0f);
    float stood = 0;
    // The 30-second bound turns a camera that never closes in into a failed assertion instead of
    // an endless loop.
    while (stood < 30.0f && !tracker->IsGameOver()) {
        RunSeconds(0.1f);
        stood += 0.1f;
    }
    ASSERT_TRUE(tracker->IsGameOver());
    EXPECT_EQ(player->FailureType(), PlayerProvider::kFrameOutKey);
    EXPECT_FALSE(player->IsActive());
    // Frame-out stops the car at once, but the game over comes a second later. The loop looks
    // every 0.1 s, so here at most about that much of the second has gone, and 1.2 s more is sure
    // to pass it.
    EXPECT_EQ(game->gameOvers, 0);
    RunSeconds(1.2f);
    EXPECT_EQ(game->gameOvers, 1);
    EXPECT_FALSE(tracker->playTracking);
}

TEST_F(CarCamera, ARevivalAfterACrashPutsTheCameraBehindTheCarAndFollowsItAgain) {
    Build(2);
    Hold();
    RunSeconds(1.0f);
    PutTraffic(player->MyWorldPos() + Vector3{0, 0.5f, 3});
    RunSeconds(1.0f);
    ASSERT_FALSE(player->IsActive()) << "the car crashed";
    ASSERT_FALSE(tracker->playTracking);

    player->Reactivate();
    EXPECT_TRUE(tracker->playTracking);
    EXPECT_FALSE(tracker->IsGameOver());
    const Vector3 car = player->MyWorldPos();
    EXPECT_NEAR(camera->transform()->position().x, car.x, 0.01f);
    EXPECT_NEAR(tracker->GetDistance(), tracker->BasePos().z - 3.0f, 0.01f)
        << "three units further back than its usual place behind the car";

    // Wherever the car goes from here, the camera comes along.
    const float cameraBefore = camera->transform()->position().z;
    // The body jumps 12 units, and the camera also has its 3 extra units to make up, so gaining
    // more than 8 in 1.5 s takes real following.
    player->GetComponent<Rigidbody>()->SetPosition(car + Vector3{0, 0, 12});
    RunSeconds(1.5f);
    EXPECT_GT(camera->transform()->position().z, cameraBefore + 8.0f);
}

TEST_F(CarCamera, TheCameraTrailsTheDrivingCarWithTheCarInTheLowerThird) {
    Build(0);
    Hold();
    RunSeconds(3.0f);
    const Vector3 view = camera->GetComponent<Camera>()->WorldToViewportPoint(player->MyWorldPos());
    EXPECT_GT(player->MyWorldPos().z, 10.0f);
    EXPECT_NEAR(view.x, 0.5f, 0.05f);
    // Viewport y runs from 0 at the bottom edge to 1 at the top; below 0.1 a car counts as framed
    // out.
    EXPECT_GT(view.y, 0.1f);
    EXPECT_LT(view.y, 1.0f / 3.0f);
}
