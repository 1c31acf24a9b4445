#pragma once
// The game's camera rig over a car that the test drives by hand, on a fresh runtime with its own data
// folder (the camera reads the level).

#include <functional>

#include "camera/CameraProvider.h"
#include "camera/TargetTrackingCamera.h"
#include "course/tables/ICourseRider.h"
#include "engine/core/Engine.h"
#include "framework/game/GameManager.h"
#include "tests/progress/ProgressFixture.h"

namespace camera_testing {

// The car as the camera sees it: a node, a state, and the drive / halt announcements.
class FakeRider : public engine::MonoBehaviour, public Orvik::ICourseRider {
  public:
    State RiderState() const override { return state; }
    Orvik::BaseFloor* CurrentFloor() const override { return nullptr; }
    const engine::Transform* RiderTrans() const override { return transform(); }
    void SubscribeRide(std::function<void()> onDrive, std::function<void()> onHalt) override {
        drive = std::move(onDrive);
        halt = std::move(onHalt);
    }
    void OnCrashedWall() override {}

    void Drive() {
        state = State::Operational;
        if (drive) drive();
    }
    void Halt() {
        state = State::Ignore;
        if (halt) halt();
    }

    State state = State::Ignore;
    std::function<void()> drive, halt;
};

class CountingGameManager : public Orvik::GameManager {
  public:
    void GameOver() override { ++gameOvers; }
    int gameOvers = 0;
};

class CameraTest : public testing_support::ProgressTest {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // A level above 0 lets the camera close in on a standing car.
    void BuildScene(int level);
    void Step(int frames = 1) { rt->RunFrames(frames, kFrame); }
    // Moves the car by `speed` units per second of game time along z for `seconds` of frames.
    void DriveFor(float seconds, float speed);

    engine::Vector3 CameraPos() const { return cameraObject->transform()->position(); }
    engine::Vector3 CarViewport() const;

    engine::GameObject* cameraObject = nullptr;
    engine::Camera* cam = nullptr;
    Orvik::TargetTrackingCamera* tracker = nullptr;
    Orvik::CameraProvider* provider = nullptr;
    FakeRider* car = nullptr;
    CountingGameManager* manager = nullptr;
};

}  // namespace camera_testing
