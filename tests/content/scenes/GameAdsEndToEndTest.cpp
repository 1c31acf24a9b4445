// The whole game scene headless against the embedded settings server and the three test networks: the
// rewarded videos that pay for a continue, for the coin offer and for the garage's coins, end to end.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "content/audio/GameSounds.h"
#include "content/course/CourseContent.h"
#include "content/scenes/GameScene.h"
#include "content/skins/GarageCanvas.h"
#include "content/ui/GameCanvas.h"
#include "content/ui/ResultPanels.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/UiTouch.h"
#include "framework/game/ThisGameManager.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/settings/SettingsServer.h"
#include "platform/settings/SettingsService.h"
#include "player/core/PlayerModel.h"
#include "player/core/PlayerProvider.h"
#include "progress/MoneyManager.h"
#include "services/ads/GameAds.h"
#include "services/ads/MainThreadDispatcher.h"
#include "services/ads/TestAdPresenter.h"
#include "services/user/UserDataManager.h"
#include "skins/garage/GaragePanel.h"
#include "tests/services/storage/StorageFixture.h"
#include "ui/panels/PanelSwitcher.h"
#include "ui/results/ContinuePanel.h"

using HyperCasual::Ads::GameAds;
using HyperCasual::Ads::TestAdPresenter;

namespace {

// Runs each test on a newly loaded scene, moved on only by the frames the test asks for and
// touched through UiTouch. The settings address, HTTP client, dispatcher, headless flag and ad
// variable are shared by the whole process, so TearDown has to undo what SetUp sets or it would
// leak into the next test.
class GameAdsEndToEnd : public testing_support::StorageTest {
  protected:
    // Quick loads; videos of a second.
    virtual const char* SimulatedAds() const { return "*:loadMs=5,fill=100,seconds=1,closeAfter=0.5"; }
    // The ad variable and the settings address are set before the scene is loaded, so that
    // whatever starts with the scene finds them in place. The systems and the scene's registration
    // also have to come before the load, which finds the scene by name.
    void SetUp() override {
        StorageTest::SetUp();
        HyperCasual::User::UserDataManager::ResetInstance();
        engine::Application::SetHeadless(true);
        engine::Screen::SetSize(540, 960);
        engine::Random::InitState(7);
        // SetUp runs after the fixture is fully constructed, so this virtual call reaches a
        // derived fixture's override and the networks can be changed without repeating the setup.
        setenv("ZANDOR_SIMULATED_ADS", SimulatedAds(), 1);
        std::string error;
        server =
            platform::settings::SettingsServer::Start(platform::settings::BundledSettingsDocument(), &error);
        // A fatal failure here leaves SetUp early and skips the test body, but TearDown still
        // runs, so it has to cope with a runtime that was never made.
        ASSERT_TRUE(server) << error;
        platform::settings::SettingsService::SetCurrentUrl(server->url());
        runtime = std::make_unique<engine::Runtime>();
        runtime->AddSystem(std::make_unique<engine::PhysicsSystem>());
        runtime->AddSystem(engine::AudioSystem::Create(true));
        content::RegisterGameSounds();
        content::CourseContent::Register();
        content::RegisterGameScene();
        ASSERT_TRUE(runtime->scenes().LoadNow(content::kGameSceneName));
    }
    // The runtime goes first, while the client and the server its objects may be using still
    // exist. The client is shut down before the server it talks to, and the dispatcher is cleared
    // so that no queued callback runs in the next test.
    void TearDown() override {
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
    // Frames of 1/60 s with the network answers pumped, as the program's loop does, until `done`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2400) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last. The default limit of 2400 frames is 40 seconds of game time.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            platform::http::HttpClient::PumpDefault();
            runtime->Step(1.0 / 60.0);
            // Game time moves by a fixed step whatever the clock says, so the loop needs this
            // pause to give the network answers some real time: at least 0.72 seconds over 2400
            // frames.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    void Seconds(float s) {
        // The condition is never true, so the whole number of frames runs: 0.5 seconds is 30
        // frames.
        RunUntil([] { return false; }, static_cast<int>(s * 60));
    }
    static bool Shown(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go && go->activeInHierarchy();
    }
    void Tap(const char* name) {
        // A button can be shown before it takes touches, so this waits for the latter. A failed
        // assertion only leaves this helper; the calling test carries on with the failure
        // recorded.
        ASSERT_TRUE(RunUntil([&] { return engine::UiTouch::IsTouchable(name); })) << name;
        ASSERT_TRUE(engine::UiTouch::Tap(name));
        // These 18 frames let the tap take effect before the caller looks at the result.
        Seconds(0.3f);
    }
    TestAdPresenter* Presenter() {
        // The presenter's object is looked up on each call and used without a null check, so call
        // this only once the ads have created it.
        return engine::GameObject::Find(TestAdPresenter::kObjectName)->GetComponent<TestAdPresenter>();
    }
    Orvik::ThisGameManager* manager() { return Orvik::ThisGameManager::Instance(); }
    // The run starts, and the settings and a rewarded video arrive.
    void StartRun() {
        // Waiting for the video before driving keeps the later offers from depending on how
        // quickly an ad arrives.
        ASSERT_TRUE(
            RunUntil([] { return GameAds::Instance() && GameAds::Instance()->GetReloadedRewarded(); }));
        // Drive a little: hold, then let go well before the first crossing.
        engine::Vector2 at;
        ASSERT_TRUE(engine::UiTouch::CenterOf(content::kStartAreaName, at));
        engine::UiTouch::PressAt(at);
        Seconds(0.6f);
        engine::UiTouch::ReleaseAt(at);
        Seconds(1.0f);
    }

    // Declared before the runtime, so that even without TearDown the runtime would be destroyed
    // first.
    std::unique_ptr<platform::settings::SettingsServer> server;
    std::unique_ptr<engine::Runtime> runtime;
};

// Networks that answer every load with no ad.
class GameAdsEndToEndWithoutFill : public GameAdsEndToEnd {
  protected:
    // StartRun would time out on this fixture, since it waits for a rewarded video that never
    // loads.
    const char* SimulatedAds() const override { return "*:loadMs=5,fill=0"; }
};

}  // namespace

TEST_F(GameAdsEndToEnd, ACrashOffersAContinueAndTheWatchedVideoRevivesTheCar) {
    StartRun();
    Orvik::PlayerProvider* car = manager()->playerProvider.get();
    ASSERT_NE(car, nullptr);
    // The run ends as a crash ends it: the car goes inert and the game is over.
    car->Deactivate();
    manager()->GameOver();
    ASSERT_TRUE(RunUntil([] { return Shown(content::kReviveButtonName); }))
        << "the offer, as a video is loaded";
    EXPECT_FALSE(car->IsActive());
    Tap(content::kReviveButtonName);
    ASSERT_TRUE(Presenter()->isShowing()) << "a test video of the next network";
    ASSERT_TRUE(RunUntil([&] { return !Presenter()->isShowing(); })) << "headless, it runs to its end";
    // The video closing and the continue being counted are waited for separately, as they need not
    // fall in the same frame.
    ASSERT_TRUE(RunUntil([&] { return manager()->ContinuedCount() == 1; }));
    EXPECT_FALSE(Orvik::ContinuePanel::Instance()->IsActive());
    // Back at its revival pose, waiting for the next touch.
    const engine::Vector3 pose = car->GetPlayerModel()->PrevPos();
    EXPECT_LT((car->MyWorldPos() - pose).magnitude(), 0.01f);
    EXPECT_EQ(car->MyState(), Orvik::ActorState::State::Ignore);
}

TEST_F(GameAdsEndToEnd, TheCoinOfferAtTheGoalMultipliesTheCoinsAndNextBanksThem) {
    StartRun();
    Orvik::MoneyManager::Instance()->EarnOnView(56);
    manager()->LevelClear();
    ASSERT_TRUE(RunUntil([] { return Shown(content::kMoreCoinButtonName); }));
    // Read after the level is cleared and before the offer is taken. With nothing picked up on the
    // short drive it is 56, and the expected total is 156.
    const int before = Orvik::MoneyManager::Instance()->TotalEarnMoney();
    Tap(content::kMoreCoinButtonName);
    ASSERT_TRUE(Presenter()->isShowing());
    // The payment is awaited before the video's closing, and the closing before the tap on the
    // next button, which the video could otherwise cover.
    ASSERT_TRUE(RunUntil([] { return Orvik::MoneyManager::Instance()->TotalEarnMoney() > 56; }));
    const int earned = Orvik::MoneyManager::Instance()->TotalEarnMoney();
    EXPECT_EQ(earned, before + 100) << "the offer pays the price it showed";
    ASSERT_TRUE(RunUntil([&] { return !Presenter()->isShowing(); }));
    Tap(content::kNextButtonName);
    const auto& coin = HyperCasual::User::UserDataManager::Instance().GetVirtualCoin("VirtualCoin");
    // This compares the whole balance with one run's earnings, so it holds only if the balance
    // started at zero.
    EXPECT_EQ(coin.current, earned) << "the multiplied coins are banked";
}

TEST_F(GameAdsEndToEndWithoutFill, TheGarageOffersNoVideoWhileNoneIsLoaded) {
    // Once the networks are ready, a missing video means that they had none to give, not that they
    // were still starting.
    ASSERT_TRUE(RunUntil([] { return GameAds::Instance() && GameAds::Instance()->networksReady(); }));
    Orvik::PanelSwitcher::Instance()->SwitchEvent(Orvik::PanelType::Shop);
    ASSERT_TRUE(RunUntil([] { return Shown(content::kGarageOkButtonName); }));
    // Half a second gives a button that turns up late the chance to be caught.
    Seconds(0.5f);
    EXPECT_FALSE(GameAds::Instance()->GetReloadedRewarded());
    EXPECT_FALSE(Shown(content::kGarageMovieButtonName));
    // Nor does the offer's handler show anything when called regardless.
    Orvik::GaragePanel::Instance()->OnTapMovie();
    EXPECT_FALSE(Presenter()->isShowing());
}

TEST_F(GameAdsEndToEnd, TheGarageVideoPaysItsCoinsOnlyWhenWatchedToTheEnd) {
    ASSERT_TRUE(RunUntil([] { return GameAds::Instance() && GameAds::Instance()->GetReloadedRewarded(); }));
    Orvik::PanelSwitcher::Instance()->SwitchEvent(Orvik::PanelType::Shop);
    ASSERT_TRUE(RunUntil([] { return Shown(content::kGarageMovieButtonName); })) << "a video is loaded";
    const auto coins = [] {
        return HyperCasual::User::UserDataManager::Instance().GetVirtualCoin("VirtualCoin").current;
    };
    const auto before = coins();

    // Closed as soon as the close control shows, before the end: nothing is paid.
    Tap(content::kGarageMovieButtonName);
    ASSERT_TRUE(Presenter()->isShowing());
    // Closing is possible from 0.5 seconds while the video runs for 1, so stopping at the first
    // frame past closeAfter leaves it still counting, as the next assertion confirms.
    ASSERT_TRUE(RunUntil([&] { return Presenter()->elapsed() >= Presenter()->showing().closeAfter; }));
    ASSERT_TRUE(Presenter()->counting());
    Presenter()->Close();
    ASSERT_FALSE(Presenter()->isShowing());
    // A payment that arrived some frames after the closing would show up in this wait.
    Seconds(0.5f);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Orvik::GaragePanel::WatchForCoinKey, 0), 0);

    // The next video, watched to its end, pays the garage's coins once.
    ASSERT_TRUE(RunUntil([] { return Shown(content::kGarageMovieButtonName); }));
    Tap(content::kGarageMovieButtonName);
    ASSERT_TRUE(Presenter()->isShowing());
    ASSERT_TRUE(RunUntil([&] { return !Presenter()->isShowing(); }));
    Seconds(0.5f);
    // The abandoned video paid nothing, so the first balance is still the baseline, and a reward
    // paid twice would fail here.
    EXPECT_EQ(coins(), before + Orvik::GaragePanel::kMovieReward);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Orvik::GaragePanel::WatchForCoinKey, 0), 1);
}
