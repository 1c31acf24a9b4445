/*
 * Runs GameAds against a local settings server and simulated networks, and checks loading, the
 * choice of network, rewards and banners. Start() serves a document and creates the ad layer;
 * RunUntil() then steps frames while the networks work on their own threads, so a test waits for a
 * video to load before asking for it. A rewarded result ends at the receiver registered for its
 * kind, on the thread that steps the frames. Receivers and banner handlers are registered
 * statically and have to be removed before they go out of scope.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "services/ads/AdSettings.h"
#include "services/ads/GameAds.h"
#include "services/ads/MainThreadDispatcher.h"
#include "services/ads/TestAdPresenter.h"
#include "tests/services/ads/AdsFixture.h"

using namespace HyperCasual::Ads;
using platform::ads::AdFormat;

namespace {

// Both callbacks add to threads, so its size is the total number of reports, whatever their
// outcome.
struct Receiver : IRewardedReceiver {
    std::vector<RewardedKind> watched, closed;
    std::vector<std::thread::id> threads;
    void OnWatchEndVideo(RewardedKind kind) override {
        watched.push_back(kind);
        threads.push_back(std::this_thread::get_id());
    }
    void OnCloseVideo(RewardedKind kind) override {
        closed.push_back(kind);
        threads.push_back(std::this_thread::get_id());
    }
};

class GameAdsNetworks : public testing_support::AdsTest {
  protected:
    TestAdPresenter* Presenter() {
        // Looked up on every call, because TearDown() destroys the runtime with its objects and a
        // kept pointer would dangle in the next round.
        return engine::GameObject::Find(TestAdPresenter::kObjectName)->GetComponent<TestAdPresenter>();
    }
    bool AllRewardedLoaded(GameAds* ads) {
        return ads->GetReloadedAdmob() && ads->GetReloadedRewardedApplovin() && ads->GetLoadedRewardedFAN();
    }
    // Asks for a video and answers which network showed it (empty: none), watching it to its end.
    std::string WatchNext(GameAds* ads, RewardedKind kind) {
        ads->Show_RewardedVideo(kind);
        // No frame runs after the request: a video that is ready opens within the call, and
        // otherwise nothing was shown.
        if (!Presenter()->isShowing()) return "";
        const std::string tag = Presenter()->showing().networkTag;
        // Waits for the pending kind to clear as well as for the video to close, so the next
        // request starts with nothing outstanding.
        EXPECT_TRUE(
            RunUntil([&] { return !Presenter()->isShowing() && ads->PendingKind() == RewardedKind::None; }));
        return tag;
    }
};

}  // namespace

TEST_F(GameAdsNetworks, NothingLoadsBeforeTheSettingsArriveAndEverythingAfter) {
    GameAds* ads = Start(testing_support::AdDocument("2,1,3"));
    // No frame has been stepped since Start(), so the settings cannot have been applied yet.
    EXPECT_FALSE(ads->networksReady()) << "the settings are fetched, not awaited";
    EXPECT_FALSE(ads->GetReloadedRewarded());
    ASSERT_TRUE(RunUntil([&] { return AllRewardedLoaded(ads) && ads->fanInterstitialLoaded(); }));
    EXPECT_EQ(ads->rewardedOrder(), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(engine::PlayerPrefs::GetString("RewardedSort_String"), "2,1,3");
}

TEST_F(GameAdsNetworks, RewardedOrderRotatesAndFallsBackWhenANetworkHasNoVideo) {
    GameAds* ads = Start(testing_support::AdDocument("2,1,3"));
    Receiver receiver;
    GameAds::ResistReceiver(RewardedKind::Continue, &receiver);
    ASSERT_TRUE(RunUntil([&] { return AllRewardedLoaded(ads); }));
    // In the rewarded order 2 is Applovin, 1 is Admob and 3 is FAN, so "2,1,3" is expected to play
    // in that sequence.
    EXPECT_EQ(WatchNext(ads, RewardedKind::Continue), "Applovin");
    ASSERT_TRUE(RunUntil([&] { return AllRewardedLoaded(ads); })) << "each network loads its next video";
    EXPECT_EQ(WatchNext(ads, RewardedKind::Continue), "Admob");
    ASSERT_TRUE(RunUntil([&] { return AllRewardedLoaded(ads); }));
    EXPECT_EQ(WatchNext(ads, RewardedKind::Continue), "FAN");
    EXPECT_EQ(ads->rewardedCursor(), 0) << "back to the start of the order";

    EXPECT_EQ(receiver.watched.size(), 3u);
    GameAds::RemoveReceiver(&receiver);

    // Applovin finds nothing: its turn falls back to Admob, and the cursor still moves on.
    TearDown();
    // Changed between TearDown() and SetUp(), because SetUp() copies this string into the
    // environment variable the networks are configured by.
    networks += ";Applovin:fill=0";
    SetUp();
    ads = Start(testing_support::AdDocument("2,1,3"));
    GameAds::ResistReceiver(RewardedKind::Continue, &receiver);
    ASSERT_TRUE(RunUntil([&] { return ads->GetReloadedAdmob() && ads->GetLoadedRewardedFAN(); }));
    EXPECT_FALSE(ads->GetReloadedRewardedApplovin());
    EXPECT_EQ(WatchNext(ads, RewardedKind::Continue), "Admob");
    // The cursor moves one place from the turn that was due, not from the network that stepped in,
    // so it is 1 and not 2. Admob still has its own turn next.
    EXPECT_EQ(ads->rewardedCursor(), 1);
    // The same receiver serves both halves: three videos before and one now.
    EXPECT_EQ(receiver.watched.size(), 4u);
    GameAds::RemoveReceiver(&receiver);
}

TEST_F(GameAdsNetworks, OnlyAVideoWatchedToItsEndPaysOnceOnTheMainThread) {
    struct Case {
        const char* order;
        const char* network;
        bool watched;
    };
    const Case cases[] = {{"1", "Admob", true},     {"1", "Admob", false}, {"2", "Applovin", true},
                          {"2", "Applovin", false}, {"3", "FAN", true},    {"3", "FAN", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network) + (c.watched ? " watched" : " closed early"));
        // The fixture has already set itself up once, so each case first takes that down and then
        // starts with fresh storage and a fresh runtime.
        TearDown();
        SetUp();
        GameAds* ads = Start(testing_support::AdDocument(c.order));
        Receiver receiver;
        GameAds::ResistReceiver(RewardedKind::MoreCoin, &receiver);
        ASSERT_TRUE(RunUntil([&] { return AllRewardedLoaded(ads); }));
        ads->Show_RewardedVideo(RewardedKind::MoreCoin);
        ASSERT_TRUE(Presenter()->isShowing());
        EXPECT_EQ(Presenter()->showing().networkTag, c.network);
        if (!c.watched) {
            // Ads last 0.5 s and can be closed after 0.2 s, so 0.3 s lies between the two.
            ASSERT_TRUE(RunUntil([&] { return Presenter()->elapsed() > 0.3f; }));
            Presenter()->Close();  // after the close control appeared, before the end
        }
        // Either callback fills threads, so this one wait serves watched and closed videos alike.
        ASSERT_TRUE(RunUntil([&] { return !receiver.threads.empty(); }));
        RunUntil([] { return false; }, 30);  // anything more that would arrive
        // The two reports exclude each other: a full view brings only OnWatchEndVideo, an early
        // close only OnCloseVideo.
        EXPECT_EQ(receiver.watched.size(), c.watched ? 1u : 0u);
        EXPECT_EQ(receiver.closed.size(), c.watched ? 0u : 1u);
        ASSERT_EQ(receiver.threads.size(), 1u);
        EXPECT_EQ(receiver.threads[0], std::this_thread::get_id());
        EXPECT_EQ(ads->PendingKind(), RewardedKind::None);
        GameAds::RemoveReceiver(&receiver);
    }
}

TEST_F(GameAdsNetworks, AnAnswerForAScreenThatIsGoneIsDropped) {
    GameAds* ads = Start(testing_support::AdDocument("3"));
    auto receiver = std::make_unique<Receiver>();
    GameAds::ResistReceiver(RewardedKind::Continue, receiver.get());
    ASSERT_TRUE(RunUntil([&] { return ads->GetLoadedRewardedFAN(); }));
    ads->Show_RewardedVideo(RewardedKind::Continue);
    // The panel goes with a scene reload while the video plays.
    GameAds::RemoveReceiver(receiver.get());
    // Freed only after it is removed from GameAds; a report through the old pointer would reach a
    // destroyed object.
    receiver.reset();
    // The pending kind has to clear even though nobody receives the result.
    ASSERT_TRUE(RunUntil([&] { return ads->PendingKind() == RewardedKind::None; }));
    EXPECT_TRUE(RunUntil([&] { return ads->GetLoadedRewardedFAN(); })) << "and the next video still loads";
}

TEST_F(GameAdsNetworks, InterstitialsFollowTheirOrderAndNameNoNetworkForCodeTwo) {
    GameAds* ads = Start(testing_support::AdDocument("1", "3,2,4"));
    ASSERT_TRUE(RunUntil([&] {
        return ads->fanInterstitialLoaded() &&
               ads->Network(AdNetworkTag::Admob)->IsLoaded(AdFormat::Interstitial);
    }));
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        ads->MainAds_ShowInterstitial();  // PlayTime 0 at a chance of 100
        // The result is ignored on purpose: in the turn of code 2 nothing opens, and the 200
        // frames simply run out.
        RunUntil([&] { return Presenter()->isShowing(); }, 200);
        shown.push_back(Presenter()->isShowing() ? Presenter()->showing().networkTag : "");
        RunUntil([&] { return !Presenter()->isShowing(); });
    }
    // Unlike a rewarded turn, an interstitial turn without a network does not fall back to
    // another. It shows nothing, yet the cursor moves on and is back at 0 after three turns.
    EXPECT_EQ(shown, (std::vector<std::string>{"Admob", "", "FAN"}));
    EXPECT_EQ(ads->interstitialCursor(), 0);
}

TEST_F(GameAdsNetworks, NoInterstitialWithoutAConnection) {
    GameAds* ads = Start(testing_support::AdDocument("1", "3"));
    // The interstitial has to be loaded first, or its absence below would prove nothing about the
    // connection.
    ASSERT_TRUE(RunUntil([&] {
        return ads->networksReady() && ads->Network(AdNetworkTag::Admob)->IsLoaded(AdFormat::Interstitial);
    }));
    GameAds::SetConnectivityAddress("http://127.0.0.1:9/");
    engine::LogCapture log;
    ads->MainAds_ShowInterstitial();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("no connection"); }));
    EXPECT_FALSE(Presenter()->isShowing());
    // The address is static and would otherwise stay in force for later tests.
    GameAds::SetConnectivityAddress("");
}

TEST_F(GameAdsNetworks, TheBannerCategoryChoosesTheBannerNetwork) {
    for (int category : {1, 2, 0}) {
        TearDown();
        SetUp();
        GameAds* ads = Start(testing_support::AdDocument("1", "3", category));
        int shows = 0;
        auto handle = GameAds::OnBannerShow.Subscribe([&] { ++shows; });
        ASSERT_TRUE(RunUntil([&] { return ads->networksReady() && ads->GetReloadedAdmob(); }));
        // For category 0 no banner comes, so this wait runs its full 200 frames before the checks.
        RunUntil([&] { return shows > 0; }, 200);
        EXPECT_EQ(Presenter()->bannerNetwork(), category == 1 ? "FAN" : category == 2 ? "Admob" : "");
        EXPECT_EQ(shows, category == 0 ? 0 : 1);
        // The handler captures the local counter by reference and the event outlives this round,
        // so it has to go before the counter does.
        GameAds::OnBannerShow.Unsubscribe(handle);
    }
}

TEST_F(GameAdsNetworks, NoSettingsServerMeansNoNetworksAndNoOffer) {
    // Start() would serve a document, so the runtime is made by hand here. The address is set
    // before the component is added, so its first fetch already goes to a port without a settings
    // server.
    runtime = std::make_unique<engine::Runtime>();
    platform::settings::SettingsService::SetCurrentUrl("http://127.0.0.1:9");
    engine::LogCapture log;
    auto* ads = engine::GameObject::Create(GameAds::kObjectName)->AddComponent<GameAds>();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("keeping the stored settings"); }));
    // Another 30 frames, in which a network set up in spite of the failed fetch would show.
    RunUntil([] { return false; }, 30);
    // The first-launch values are written even though the fetch failed.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstOpen"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayTime", -1), 0);
    EXPECT_FALSE(ads->networksReady());
    EXPECT_FALSE(ads->GetReloadedRewarded());
    ads->Show_RewardedVideo(RewardedKind::Continue);  // does nothing, and says so
    EXPECT_TRUE(log.Contains("no network is set up"));
}
