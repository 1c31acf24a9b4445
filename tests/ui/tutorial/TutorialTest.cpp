/*
 * Puts a kinematic car, a camera and the physics system into an empty scene and checks the
 * tutorial pieces one at a time: the trigger that stops time, the floor that clears traffic, and
 * the sign. A test moves the car with DriveTo and then runs frames, since physics has to step
 * before a trigger notices it. Finger adds a scripted input whose times are in seconds from the
 * start of the run. The time stop depends on both, the car in the trigger and a finger held down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "camera/TimeController.h"
#include "course/environment/MapModel.h"
#include "course/roads/TutorialStop.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/parts/TextParts.h"
#include "ui/tutorial/PrevCover.h"
#include "ui/tutorial/TutorialSpot.h"
#include "ui/tutorial/TutorialTimeStop.h"

using namespace engine;
using namespace Orvik;

namespace {

// A plain map object that a test can add as a component, standing in for traffic.
class Vehicle : public MapObject {
  public:
    Vehicle() = default;
};

class OpenStop : public TutorialStop {
  public:
    OpenStop() = default;
};

class Tutorial : public ::testing::Test {
  protected:
    void SetUp() override {
        // A portrait screen makes the view narrow, which the traffic test relies on to have
        // vehicles beside it.
        Screen::SetSize(540, 960);
        LayerMask::SetLayerName(9, "Obstacle");
        rt.AddSystem(std::make_unique<PhysicsSystem>());
        GameObject::Create("TimeController")->AddComponent<TimeController>();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->fieldOfView = 45;
        cam->transform()->SetPosition({0, 12, -14});
        cam->transform()->LookAt(Vector3::zero(), Vector3::up());
        car = GameObject::Create("Car");
        car->SetTag("Player");
        // Starts well away from the origin, where the tests place their triggers, so that nothing
        // fires before DriveTo.
        car->transform()->SetPosition({0, 0, -30});
        // Kinematic, so neither gravity nor contacts move the car and its position is exactly what
        // DriveTo sets.
        car->AddComponent<Rigidbody>()->SetIsKinematic(true);
        car->AddComponent<BoxCollider>()->SetSize({1, 1, 1.8f});
    }
    void Finger(const std::string& script) {
        std::string error;
        auto input = InputSystem::Create(nullptr, script, &error);
        // A script that cannot be read fails here with its error. The assertion leaves just this
        // helper, not the calling test.
        ASSERT_TRUE(input) << error;
        rt.AddSystem(std::move(input));
    }
    TutorialTimeStop* TimeStopAt(float z) {
        GameObject* go = GameObject::Create("TimeStop");
        go->transform()->SetPosition({0, 0, z});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({4, 2, 0.6f});
        return go->AddComponent<TutorialTimeStop>();
    }
    // Jumps to the new place instead of travelling there, so triggers in between are not crossed.
    void DriveTo(float z) { car->GetComponent<Rigidbody>()->SetPosition({0, 0, z}); }
    Vehicle* VehicleAt(Vector3 pos) {
        GameObject* go = GameObject::Create("Vehicle");
        // Kept inactive while it is put together, so that it comes up with its position, model and
        // collider already in place.
        go->SetActive(false);
        go->transform()->SetPosition(pos);
        auto* v = go->AddComponent<Vehicle>();
        GameObject* model = GameObject::Create("Model");
        model->transform()->SetParent(go->transform(), false);
        model->SetLayer(9);
        model->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
        model->AddComponent<MapModel>();
        go->SetActive(true);
        return v;
    }

    Runtime rt;
    GameObject* car = nullptr;
};

}  // namespace

TEST_F(Tutorial, HoldingThroughTheTriggerStopsTimeOverAFifthOfASecondAndLiftingRestartsItAtOnce) {
    // The frame counts below follow this script: the trigger is reached at about 0.5 s with the
    // finger down, and the lift at 1.5 s comes during the last 30 frames.
    Finger("down@0.1,up@1.5");
    TutorialTimeStop* stop = TimeStopAt(0);
    // The interface's caption, hidden until the lesson needs it.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* captionObject = GameObject::Create(TutorialTimeStop::kCaptionName);
    captionObject->transform()->SetParent(canvas->transform(), false);
    auto* caption = captionObject->AddComponent<Text>();
    // Hiding switches the text off, which is why the checks read enabled() on the Text and not the
    // state of its object.
    captionObject->AddComponent<TextParts>()->Hide();
    rt.RunFrames(30);  // the finger is down and held
    EXPECT_FALSE(caption->enabled());
    DriveTo(0);
    rt.RunFrames(2);
    ASSERT_TRUE(stop->IsStopping());
    EXPECT_TRUE(caption->enabled()) << "what to do, while time stands still";
    rt.RunFrames(6);  // 0.1 s of real time
    // Half of the fifth of a second has passed, so time must be slowing gradually. The wide range
    // allows for the frames around the trigger.
    EXPECT_GT(Time::timeScale(), 0.2f);
    EXPECT_LT(Time::timeScale(), 0.8f);
    rt.RunFrames(12);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "frozen while the finger stays down";
    // Frames go on at time scale 0. The script has reached about 1.3 s here, still before the
    // lift.
    rt.RunFrames(30);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    rt.RunFrames(30);  // past the lift at 1.5 s
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(stop->IsStopping());
    EXPECT_FALSE(caption->enabled());
    // The trigger is used once.
    DriveTo(-5);
    // Two frames outside let physics see the car leave, so that coming back counts as a new entry.
    rt.RunFrames(2);
    DriveTo(0);
    rt.RunFrames(2);
    EXPECT_FALSE(stop->IsStopping());
}

TEST_F(Tutorial, WithoutAFingerOnTheScreenThereIsNoStop) {
    // The finger comes down at 5 s, long after the 18 frames of this test are over.
    Finger("down@5,up@6");
    TutorialTimeStop* stop = TimeStopAt(0);
    rt.RunFrames(5);
    DriveTo(0);
    rt.RunFrames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Twelve more frames are the fifth of a second a stop takes, so a slow-down that had begun
    // would show by now.
    rt.RunFrames(12);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(stop->IsStopping());
}

TEST_F(Tutorial, TheReleaseClearsOnlyTheTrafficOffTheScreen) {
    GameObject* floorGo = GameObject::Create("TutorialStop");
    auto* floor = floorGo->AddComponent<OpenStop>();
    Vehicle* left = VehicleAt({-45, 0, 0});
    Vehicle* seen = VehicleAt({3, 0, 0});
    Vehicle* right = VehicleAt({45, 0, 0});
    Vehicle* farAway = VehicleAt({0, 0, 40});  // outside the floor's box
    rt.RunFrames(2);
    // These two checks confirm the setup. The screen spans 0 to 1 across, so both vehicles are
    // more than a tenth of its width outside, one on each side.
    ASSERT_LT(Camera::main()->WorldToViewportPoint(left->transform()->position()).x, -0.1f);
    ASSERT_GT(Camera::main()->WorldToViewportPoint(right->transform()->position()).x, 1.1f);
    floor->OnRelease();
    EXPECT_TRUE(floor->IsReleased());
    EXPECT_FALSE(left->gameObject()->activeSelf());
    EXPECT_FALSE(right->gameObject()->activeSelf());
    EXPECT_TRUE(seen->gameObject()->activeSelf()) << "nothing vanishes in view";
    // Out of the floor's reach, this vehicle stays whatever the camera sees of it.
    EXPECT_TRUE(farAway->gameObject()->activeSelf());
}

TEST_F(Tutorial, ASignHiddenOnceNeverShowsAgain) {
    GameObject* go = GameObject::Create("Sign");
    auto* box = go->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({4, 2, 4});
    auto* spot = go->AddComponent<TutorialSpot>();
    DriveTo(0);
    rt.RunFrames(2);
    EXPECT_TRUE(spot->IsShow());
    // The sign's box reaches 2 units from the origin, so at -30 the car has clearly left it and
    // the sign hides for good.
    DriveTo(-30);
    rt.RunFrames(2);
    EXPECT_FALSE(spot->IsShow());
    DriveTo(0);
    rt.RunFrames(2);
    EXPECT_FALSE(spot->IsShow());
}
