// The whole game scene headless, played by the autopilot's finger through the real input path, with no
// ad ever loaded: what a run looks like from the goal on.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "bot/BotFinger.h"
#include "bot/BotPilot.h"
#include "camera/effects/CoinCounterFlight.h"
#include "content/audio/GameSounds.h"
#include "content/course/CourseContent.h"
#include "content/scenes/GameScene.h"
#include "course/pool/Spawner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "framework/game/ThisGameManager.h"
#include "platform/http/HttpClient.h"
#include "platform/settings/SettingsServer.h"
#include "platform/settings/SettingsService.h"
#include "player/core/PlayerProvider.h"
#include "progress/MoneyManager.h"
#include "services/ads/MainThreadDispatcher.h"
#include "services/user/UserDataManager.h"
#include "tests/services/storage/StorageFixture.h"

namespace {

using engine::Vector3;
using Orvik::ActorState;

// The autopilot's finger until the test takes its hands off: then no touch at all, so nothing on the
// result screen gets tapped.
class UntilHandsOff final : public platform::InputSource {
  public:
    // The flag is held by reference, so a test can flip it long after the input system has taken
    // this source. The flag therefore has to outlive the source.
    UntilHandsOff(std::unique_ptr<platform::InputSource> finger, const bool& handsOff)
        : finger_(std::move(finger)), handsOff_(handsOff) {}
    void Poll(const platform::PollContext& context, platform::InputFrame& out) override {
        // The finger is polled even with the hands off and its answer then replaced by an empty
        // frame, so the sources beneath keep being polled and a touch in progress simply ends.
        finger_->Poll(context, out);
        if (handsOff_) out = platform::InputFrame{};
    }

  private:
    std::unique_ptr<platform::InputSource> finger_;
    const bool& handsOff_;
};

// Plays the loaded scene with a bot in place of a person. The pilot and the flag belong to the
// fixture, and the input source built in SetUp refers to both for as long as the runtime lives.
class BotRun : public testing_support::StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        HyperCasual::User::UserDataManager::ResetInstance();
        engine::Application::SetHeadless(true);
        engine::Screen::SetSize(540, 960);
        // The fixed seed here and the one given to the pilot keep the random choices repeatable,
        // so that a failure can be run again.
        engine::Random::InitState(1);
        setenv("ZANDOR_SIMULATED_ADS", "*:fill=0", 1);
        std::string error;
        server =
            platform::settings::SettingsServer::Start(platform::settings::BundledSettingsDocument(), &error);
        ASSERT_TRUE(server) << error;
        platform::settings::SettingsService::SetCurrentUrl(server->url());
        runtime = std::make_unique<engine::Runtime>();
        runtime->AddSystem(
            engine::InputSystem::Create(nullptr, [this](std::unique_ptr<platform::InputSource> in) {
                // The bot's finger wraps the source the input system offers, and the hands-off
                // switch goes outermost so that it can blank everything beneath it.
                return std::make_unique<UntilHandsOff>(std::make_unique<bot::BotFinger>(pilot, std::move(in)),
                                                       handsOff);
            }));
        runtime->AddSystem(std::make_unique<engine::PhysicsSystem>());
        runtime->AddSystem(engine::AudioSystem::Create(true));
        content::RegisterGameSounds();
        content::CourseContent::Register();
        content::RegisterGameScene();
        ASSERT_TRUE(runtime->scenes().LoadNow(content::kGameSceneName));
    }
    void TearDown() override {
        // The runtime is destroyed first, because its input source still refers to the pilot and
        // the flag.
        runtime.reset();
        platform::http::HttpClient::ShutdownDefault();
        HyperCasual::Ads::MainThreadDispatcher::Clear();
        platform::settings::SettingsService::SetCurrentUrl("");
        server.reset();
        unsetenv("ZANDOR_SIMULATED_ADS");
        engine::Application::SetHeadless(false);
        HyperCasual::User::UserDataManager::ResetInstance();
        StorageTest::TearDown();
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            platform::http::HttpClient::PumpDefault();
            runtime->Step(1.0 / 60.0);
        }
        return done();
    }
    // Null while there is no game manager, so a condition polled from the first frame has to test
    // the result before using it.
    static Orvik::PlayerProvider* Car() {
        Orvik::ThisGameManager* manager = Orvik::ThisGameManager::Instance();
        return manager ? manager->Player() : nullptr;
    }
    // How far the car's centre is above the road right below it (none: NaN).
    static float HeightAboveRoad(Vector3 at) {
        engine::RaycastHit hit;
        // The ray starts 3 above the point so that a car sunk into the road still finds the
        // surface over it: with the road at 0 and the car at -0.2, it starts at 2.8, hits at 0 and
        // gives -0.2. It reaches 17 below the car and sees only solid colliders on the floor
        // layer.
        if (!engine::Physics::Raycast(at + Vector3::up() * 3.0f, Vector3::down(), hit, 20.0f,
                                      engine::LayerMask::GetMask({"Floor"}),
                                      engine::QueryTriggerInteraction::Ignore))
            return std::numeric_limits<float>::quiet_NaN();
        return at.y - hit.point.y;
    }

    bot::BotPilot pilot{1.0f, 1};
    bool handsOff = false;
    std::unique_ptr<platform::settings::SettingsServer> server;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace

// The first level's coins fly to the counter as they are picked up. Past the goal the car drives on over
// the run-out and parks at its end; with its body's collider off it must still stand on the road, not
// sink through it.
TEST_F(BotRun, ClearsLevelZeroWithItsCoinsFlyingToTheCounterAndParksOnTheRoadOfTheRunOut) {
    Orvik::CoinCounterFlight* flight = Orvik::CoinCounterFlight::Current();
    ASSERT_NE(flight, nullptr);
    Orvik::Spawner* flights = flight->GetComponent<Orvik::Spawner>();
    // Taken before the run as the baseline: if the count is the same at the goal, the images made
    // with the scene were enough for the whole level.
    const int ready = flights->MadeCount();
    EXPECT_GT(ready, 0) << "coin images are made with the scene";
    size_t mostInFlight = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition runs before every frame, which makes it the place to record the peak;
            // by the goal the flights may already be over.
            mostInFlight = std::max(mostInFlight, flights->GetCurrentActiveObjList().size());
            return Car() && Car()->MyState() == ActorState::State::Goal;
        },
        60 * 90))
        << "the bot clears the first level";
    EXPECT_GT(Orvik::MoneyManager::Instance()->TotalEarnMoney(), 0);
    EXPECT_GT(mostInFlight, 0u) << "coin images flew";
    EXPECT_EQ(flights->MadeCount(), ready) << "none was made mid-run";
    // From the next poll on no touch reaches the game, so the car parks by itself and nothing is
    // tapped on the result screen.
    handsOff = true;
    // Held as a Ref and tested again on each round below, since a car that is gone would mean the
    // game had moved on without a tap.
    engine::Ref<Orvik::PlayerProvider> car(Car());
    float lowest = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            const float above = HeightAboveRoad(car->MyWorldPos());
            // std::min would drop a NaN and keep the old value, hiding a gap in the road, so a
            // miss is turned into -1000, which stays the minimum. Starting from 0 means that only
            // sinking is recorded.
            lowest = std::isnan(above) ? -1000.0f : std::min(lowest, above);
            return car->MyState() == ActorState::State::Ignore;
        },
        60 * 10))
        << "parked";
    EXPECT_GT(lowest, -0.05f) << "on the road all along the run-out";
    // The checks are 60 frames apart, so a car that sinks slowly after parking is caught as well.
    // The upper bound catches one left hanging above the road.
    for (int check = 0; check < 4; ++check) {
        ASSERT_TRUE(car) << "the level-clear screen waits for a tap";
        const Vector3 at = car->MyWorldPos();
        const float above = HeightAboveRoad(at);
        ASSERT_FALSE(std::isnan(above))
            << "a road under the parked car at " << at.x << ", " << at.y << ", " << at.z;
        EXPECT_GT(above, -0.05f) << "second " << check;
        EXPECT_LT(above, 0.6f) << "second " << check;
        RunUntil([] { return false; }, 60);
    }
}
