#pragma once
// The game scene's interface with the game manager and an ad layer whose rewarded video is loaded or not
// as the test says, and which answers a rewarded request only when the test plays the network.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/ui/GameCanvas.h"
#include "content/ui/ResultPanels.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiTouch.h"
#include "framework/game/ThisGameManager.h"
#include "services/ads/GameAds.h"
#include "tests/services/storage/StorageFixture.h"
#include "ui/panels/PanelSwitcher.h"

namespace results_test {

using HyperCasual::Ads::RewardedKind;

class FakeAds : public HyperCasual::Ads::GameAds {
  public:
    bool GetReloadedRewarded() const override { return loaded; }
    void Show_RewardedVideo(RewardedKind kind) override {
        GameAds::Show_RewardedVideo(kind);
        shown.push_back(kind);
    }
    void MainAds_ShowInterstitial() override { ++interstitials; }
    // The network's answers, on the main thread.
    void WatchedToTheEnd() { DispatchReward(); }
    void Closed() { DispatchClose(); }

    static inline bool loaded = false;
    std::vector<RewardedKind> shown;
    int interstitials = 0;
};

class ResultsTest : public testing_support::StorageTest {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        StorageTest::SetUp();
        FakeAds::loaded = false;
        engine::Screen::SetSize(540, 960);
        rt = std::make_unique<engine::Runtime>();
        engine::SceneManager::RegisterScene("Game", [this] {
            ++builds;
            content::BuildGameCanvas();
            engine::GameObject::Create("GameManager")->AddComponent<Orvik::ThisGameManager>();
            engine::GameObject::Create(HyperCasual::Ads::GameAds::kObjectName)->AddComponent<FakeAds>();
        });
        rt->scenes().LoadNow("Game");
        Step();
    }
    void TearDown() override {
        rt.reset();
        engine::Time::SetTimeScale(1);
        StorageTest::TearDown();
    }
    void Step(int n = 1) { rt->RunFrames(n, kFrame); }
    void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
    FakeAds* ads() { return static_cast<FakeAds*>(HyperCasual::Ads::GameAds::Instance()); }
    Orvik::ThisGameManager* manager() { return Orvik::ThisGameManager::Instance(); }
    Orvik::Panel* panel(Orvik::PanelType t) { return Orvik::PanelSwitcher::Instance()->GetPanel(t); }
    // Shown on the screen: the object is up and nothing above it is down.
    static bool Shown(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go && go->activeInHierarchy();
    }
    // A tap on a control, and the press animation it plays before its handlers run.
    void TapControl(const char* name) {
        ASSERT_TRUE(engine::UiTouch::Tap(name)) << name << " cannot be tapped";
        Seconds(0.2f);
    }
    // The fade to black and the reload, then the new scene's start-up.
    void Reload() { Step(16); }

    std::unique_ptr<engine::Runtime> rt;
    int builds = 0;
};

}  // namespace results_test
