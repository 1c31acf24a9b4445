/*
 * Drives the rewarded-video object through show, reward and close, with a subclass giving the
 * answers, and checks who hears them. Receivers are registered per kind; showing a video makes its
 * kind pending, and the next answer goes to that kind's receiver and clears the pending kind. A
 * separate test reloads the scene to check that the first instance stays the only one.
 */
#include "services/ads/GameAds.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

using HyperCasual::Ads::GameAds;
using HyperCasual::Ads::IRewardedReceiver;
using HyperCasual::Ads::RewardedKind;

namespace {

struct Receiver : IRewardedReceiver {
    std::vector<RewardedKind> watched, closed;
    void OnWatchEndVideo(RewardedKind kind) override { watched.push_back(kind); }
    void OnCloseVideo(RewardedKind kind) override { closed.push_back(kind); }
};

// Stands in for a network answering the request in progress.
struct AnsweringAds : GameAds {
    void Reward() { DispatchReward(); }
    void Close() { DispatchClose(); }
};

}  // namespace

TEST(GameAds, OneInstanceSurvivesSceneLoadsAndNothingIsLoadedWithoutANetwork) {
    engine::Runtime rt;
    // The builder runs on each load of the scene, so the reload below makes a second GameAds while
    // the first is still alive.
    engine::SceneManager::RegisterScene(
        "Game", [] { engine::GameObject::Create(GameAds::kObjectName)->AddComponent<GameAds>(); });
    ASSERT_TRUE(rt.scenes().LoadNow("Game"));
    GameAds* first = GameAds::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->GetReloadedRewarded());

    engine::SceneManager::LoadScene("Game");
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);  // the copy built by the reload removes itself
    EXPECT_EQ(GameAds::Instance(), first);
    // Instance() alone would look right even with a leftover copy, so the live objects are counted
    // too.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<GameAds>().size(), 1u);
}

TEST(GameAds, AnswersReachTheReceiverOfThePendingKindOnce) {
    engine::Runtime rt;
    auto* ads = engine::GameObject::Create(GameAds::kObjectName)->AddComponent<AnsweringAds>();
    Receiver cont, clear;
    GameAds::ResistReceiver(RewardedKind::Continue, &cont);
    // One receiver takes two kinds, so a single RemoveReceiver call has to release both. The
    // registrations hold addresses of locals, and both receivers are removed before the test ends.
    GameAds::ResistReceiver(RewardedKind::MoreCoin, &clear);
    GameAds::ResistReceiver(RewardedKind::NewColor, &clear);

    ads->Show_RewardedVideo(RewardedKind::Continue);
    EXPECT_EQ(ads->PendingKind(), RewardedKind::Continue);
    ads->Reward();
    ads->Close();  // the close after a paid video finds nothing pending
    EXPECT_EQ(cont.watched, std::vector{RewardedKind::Continue});
    EXPECT_TRUE(cont.closed.empty());
    EXPECT_EQ(ads->PendingKind(), RewardedKind::None);

    ads->Show_RewardedVideo(RewardedKind::NewColor);
    ads->Close();
    EXPECT_EQ(clear.closed, std::vector{RewardedKind::NewColor});
    EXPECT_TRUE(clear.watched.empty());

    // A receiver that went away hears nothing, and the answer is dropped.
    GameAds::RemoveReceiver(&clear);
    ads->Show_RewardedVideo(RewardedKind::MoreCoin);
    ads->Reward();
    EXPECT_TRUE(clear.watched.empty());
    EXPECT_EQ(ads->PendingKind(), RewardedKind::None);
    GameAds::RemoveReceiver(&cont);
    EXPECT_EQ(GameAds::ReceiverOf(RewardedKind::Continue), nullptr);
}
