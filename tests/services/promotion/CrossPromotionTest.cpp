/*
 * Runs cross-promotion against a local settings server, from choosing the next game to playing its
 * clip and reporting the impression. Each test writes its own list of games before the manager is
 * first asked for, and the player then takes entries from that manager. Network answers arrive on
 * other threads and reach the game only when the client and the dispatcher are pumped, which
 * RunUntil does along with the frames.
 */
#include "services/promotion/CrossPromotionAdManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/http/HttpClient.h"
#include "platform/settings/SettingsServer.h"
#include "platform/settings/SettingsService.h"
#include "services/ads/MainThreadDispatcher.h"
#include "services/ads/Publisher.h"
#include "services/promotion/CrossPromotionAdPlayer.h"
#include "services/promotion/UIVideoPlayer.h"
#include "tests/services/storage/StorageFixture.h"

using namespace HyperCasual::Promotion;

namespace {

class PromotionTest : public testing_support::StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        engine::Screen::SetSize(540, 960);
        std::string error;
        // The server comes first because its address is needed for the settings service. The
        // directory is then pointed at the test's data folder, where List puts its file, before
        // the manager is created anew.
        server =
            platform::settings::SettingsServer::Start(platform::settings::BundledSettingsDocument(), &error);
        ASSERT_TRUE(server) << error;
        platform::settings::SettingsService::SetCurrentUrl(server->url());
        HyperCasual::SettingsObjectBase::SetDirectory(data.path());
        CrossPromotionAdManager::ResetInstance();
        runtime = std::make_unique<engine::Runtime>();
    }
    void TearDown() override {
        // The runtime and the HTTP client stop before the queued main-thread work is dropped, so
        // they cannot add to it afterwards. The server goes later still, when no client is left to
        // call it.
        runtime.reset();
        platform::http::HttpClient::ShutdownDefault();
        HyperCasual::Ads::MainThreadDispatcher::Clear();
        CrossPromotionAdManager::ResetInstance();
        HyperCasual::SettingsObjectBase::SetDirectory("");
        platform::settings::SettingsService::SetCurrentUrl("");
        server.reset();
        StorageTest::TearDown();
    }
    // A promotion list of the test's own, as the designer's asset.
    void List(const std::vector<std::string>& games) {
        std::ofstream out(data / "CrossPromotionAdSettings.json");
        out << R"({"settings":[)";
        for (size_t i = 0; i < games.size(); ++i)
            out << (i ? "," : "") << R"({"AppTitleText":"Game )" << games[i] << R"(","AppIdentifier":")"
                << games[i] << R"(","VideoClip":"{server}/promotion/)" << games[i]
                << R"(","VideoFrames":3,"AndroidClickLink":"https://example.com/)" << games[i]
                << R"(","AndroidImpressionLink":"{server}/promotion/impression"})";
        out << "]}";
    }
    // Frames until `done`, bounded by wall time rather than a frame count: the server answers on its own
    // threads, which a loaded machine may hold back for a while.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // Each round first takes in finished requests, then runs the work queued for the main
            // thread, then steps a frame. The short sleep leaves the server threads time to
            // answer.
            platform::http::HttpClient::PumpDefault();
            HyperCasual::Ads::MainThreadDispatcher::Pump();
            runtime->Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // The condition is asked once more, so one that comes true just at the deadline still
        // counts. It may therefore run again after it has held and must not depend on being called
        // once.
        return done();
    }

    std::unique_ptr<platform::settings::SettingsServer> server;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace

TEST_F(PromotionTest, EntriesComeInTurnAfterTheRandomStartWithoutThisGame) {
    List({"com.a", "com.orvik.zandor", "com.b", "com.c"});
    CrossPromotionAdManager& m = CrossPromotionAdManager::Instance();
    // Four games are listed, and the entry with this game's own identifier is dropped.
    ASSERT_EQ(m.availableCrossPromotionAdSettings.size(), 3u);
    // This replaces the random start. The index is that of the entry shown last, so from 2, the
    // end of three, the next call wraps round to 0 and gives com.a.
    m.currentCrossPromotionAdIndex = 2;
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) shown.push_back(m.GetNextAvailableCrossPromotionAdSetting()->AppIdentifier);
    EXPECT_EQ(shown, (std::vector<std::string>{"com.a", "com.b", "com.c", "com.a"}));
}

TEST_F(PromotionTest, AListOfOnlyThisGameHidesThePlayer) {
    List({"com.orvik.zandor"});
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    CrossPromotionAdPlayer* player = CrossPromotionAdPlayer::Build(canvas->transform());
    engine::LogCapture log;
    // The player looks for an entry during this frame and not in Build, so the log capture only
    // has to be in place before the step.
    runtime->Step(1.0 / 60.0);
    EXPECT_TRUE(log.Contains("no cross-promotion-ad available", engine::LogType::Warning));
    EXPECT_FLOAT_EQ(player->canvasGroup->alpha, 0.0f);
    // An invisible group could still swallow touches meant for what lies below it, so it must stop
    // blocking them too.
    EXPECT_FALSE(player->canvasGroup->blocksRaycasts);
}

TEST_F(PromotionTest, ImpressionParametersArePercentEncoded) {
    List({"com.a"});
    CrossPromotionAdManager& m = CrossPromotionAdManager::Instance();
    // The wait has to come first: an identifier arriving later could overwrite the one assigned
    // below.
    ASSERT_TRUE(RunUntil([&] { return !m.AdvertisingId.empty(); }))
        << "the identifier arrives a little later";
    m.AdvertisingId = "id&x=1 y";
    m.PlatformString = "ゲ";
    // The ampersand, the equals sign and the space become %26, %3D and %20, so they cannot split
    // the query. The kana is encoded by its three UTF-8 bytes, E3 82 B2.
    EXPECT_EQ(m.AddressWithParameters("https://e.com/i"),
              "https://e.com/i?advertising_id=id%26x%3D1%20y&bundle_id=com.orvik.zandor&platform=%E3%82%B2");
    m.AdvertisingId.clear();
    m.PlatformString.clear();
    // Empty values keep their names in the query, so the address has the same three parameters in
    // the same order.
    EXPECT_EQ(m.AddressWithParameters("https://e.com/i"),
              "https://e.com/i?advertising_id=&bundle_id=com.orvik.zandor&platform=");
}

TEST_F(PromotionTest, TheClipPlaysFromTheServerAndItsStartIsReported) {
    List({"com.a"});
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // The player turned tracking off: the reports go without an identifier.
    setenv("ZANDOR_LIMIT_AD_TRACKING", "1", 1);
    CrossPromotionAdPlayer* player = CrossPromotionAdPlayer::Build(canvas->transform());
    engine::LogCapture log;
    // The server's own counter is watched, so the report has really arrived before its query is
    // compared.
    ASSERT_TRUE(RunUntil([&] { return server->impressions() == 1; }));
    EXPECT_TRUE(log.Contains("cross-promotion-ad for Game com.a shown"));
    EXPECT_EQ(server->lastReportQuery(), "advertising_id=&bundle_id=com.orvik.zandor&platform=");
    unsetenv("ZANDOR_LIMIT_AD_TRACKING");
    EXPECT_EQ(player->adTitle->text(), "Game com.a");
    EXPECT_EQ(player->uiVideoPlayer->framesLoaded(), 3);
    // The clip may already have moved on during the wait above, so whichever frame is showing now
    // serves as the reference instead of frame 0.
    const int first = player->uiVideoPlayer->frameShown();
    ASSERT_TRUE(RunUntil([&] { return player->uiVideoPlayer->frameShown() != first; })) << "the clip moves";
    EXPECT_TRUE(player->uiVideoPlayer->isPlaying()) << "and loops";
}
