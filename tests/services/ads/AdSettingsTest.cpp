/*
 * Checks how ad settings are parsed, defaulted on a first launch and fetched over HTTP into
 * PlayerPrefs. The request tests run an httplib server on a loopback port in its own thread:
 * Serve() sets the next answer, and Fetch() pumps the client on the test's thread until the
 * callback reports. The rule behind the failure cases is that an answer is applied as a whole or
 * leaves the stored settings as they were.
 */
#include "services/ads/AdSettings.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/Debug.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/ads/AdNetworkCodes.h"
#include "tests/platform/files/ClosedPort.h"
#include "tests/services/storage/StorageFixture.h"

using namespace HyperCasual::Ads;
using engine::PlayerPrefs;

TEST(AdNetworkCodes, TheSameCodeNamesDifferentNetworksInTheTwoOrders) {
    struct Case {
        int code;
        AdNetworkTag interstitial;
        AdNetworkTag rewarded;
    };
    // A code has a meaning only together with its order: 1 is Applovin for interstitials but Admob
    // for rewarded videos. Codes outside 1 to 4 name no network in either order.
    const Case cases[] = {
        {1, AdNetworkTag::Applovin, AdNetworkTag::Admob}, {2, AdNetworkTag::None, AdNetworkTag::Applovin},
        {3, AdNetworkTag::Admob, AdNetworkTag::FAN},      {4, AdNetworkTag::FAN, AdNetworkTag::None},
        {0, AdNetworkTag::None, AdNetworkTag::None},      {7, AdNetworkTag::None, AdNetworkTag::None},
        {-1, AdNetworkTag::None, AdNetworkTag::None}};
    for (const Case& c : cases) {
        EXPECT_EQ(InterstitialNetworkOf(c.code), c.interstitial) << c.code;
        EXPECT_EQ(RewardedNetworkOf(c.code), c.rewarded) << c.code;
    }
}

TEST(AdSettings, OrdersAndBandsReadOnlyWholeNumbers) {
    EXPECT_EQ(AdSettings::ParseSort("3,1,4"), (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(AdSettings::ParseSort(" 2 , 1"), (std::vector<int>{2, 1}));
    EXPECT_TRUE(AdSettings::ParseSort("").empty());
    // One bad entry empties the whole list. "2,x" does not give {2}, so an order is never half
    // read.
    EXPECT_TRUE(AdSettings::ParseSort("2,x").empty());
    EXPECT_TRUE(AdSettings::ParseSort("2,,1").empty());
    EXPECT_EQ(AdSettings::ParseBand("0,2"), std::make_pair(0, 2));
    // A band needs both of its numbers.
    EXPECT_FALSE(AdSettings::ParseBand("10"));
}

class AdSettingsPrefsTest : public testing_support::StorageTest {};

TEST_F(AdSettingsPrefsTest, FirstLaunchWritesDefaultsAndLaterLaunchesCount) {
    AdSettings::StartUp();
    EXPECT_EQ(PlayerPrefs::GetInt("FirstOpen"), 1);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("PlayTime", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("RewardedSort_String"), "2,1");
    EXPECT_EQ(PlayerPrefs::GetString("ApplovinId_String").size(), 86u);
    // The banner category gets no default, so its key is absent until settings arrive.
    EXPECT_FALSE(PlayerPrefs::HasKey("BannerCategory_Int"));
    Restart();
    AdSettings::StartUp();
    EXPECT_EQ(PlayerPrefs::GetInt("PlayTime"), 1) << "the second launch, before any settings arrive";
}

TEST_F(AdSettingsPrefsTest, PlayTimeBandsChooseTheChanceAtTheirEdges) {
    AdSettings::WriteFirstLaunchDefaults();
    struct Case {
        int playTime;
        int percent;
    };
    // Each band starts at its lower edge: 0 and 1 give 80, 2 to 9 give 90, and 10 upwards gives
    // 100.
    const Case cases[] = {{0, 80}, {1, 80}, {2, 90}, {9, 90}, {10, 100}, {500, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(AdSettings::InterstitialChance(c.playTime), c.percent) << c.playTime;
}

namespace {

// A settings server that answers what each case needs.
class AdSettingsRequestTest : public testing_support::StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        server.Get("/api/config/zandorv2android",
                   [this](const httplib::Request& req, httplib::Response& res) {
                       // The answer is copied under the lock and used after it, so a delayed
                       // answer does not hold the mutex and block Serve() meanwhile.
                       int answerStatus, answerDelay;
                       std::string answerBody;
                       {
                           std::lock_guard lock(mutex);
                           answerStatus = status, answerDelay = delayMs, answerBody = body;
                       }
                       if (answerDelay) std::this_thread::sleep_for(std::chrono::milliseconds(answerDelay));
                       // A request without the expected version header gets 400, so a client that
                       // stops sending it fails the test of the good document.
                       res.status = req.get_header_value("H-Offer-version") == "1.0" ? answerStatus : 400;
                       res.set_content(answerBody, "application/json");
                   });
        // Binding comes before the thread starts, so the port is known to url() as soon as SetUp()
        // returns. The loop then waits, for about 2 s at most, until the server is running.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 2000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // stop() makes listen_after_bind() return; without it join() would wait forever.
        server.stop();
        thread.join();
        StorageTest::TearDown();
    }
    // The answer of the next requests.
    void Serve(int answerStatus, const std::string& answerBody, int answerDelayMs = 0) {
        std::lock_guard lock(mutex);
        status = answerStatus;
        body = answerBody;
        delayMs = answerDelayMs;
    }
    // Runs one request to the end; answers whether the settings were applied.
    bool Fetch(const std::string& url) {
        platform::http::HttpClient client({500, 600, 1 << 20});
        bool finished = false, applied = false;
        AdSettings::Request(client, url, [&](bool ok) {
            finished = true;
            applied = ok;
        });
        // The callback is awaited for at most 2000 rounds of 2 ms, about 4 s, so one that never
        // comes fails the check below and does not hang the test.
        for (int i = 0; i < 2000 && !finished; ++i) {
            client.Pump();
            if (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(finished);
        return applied;
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    int status = 200;
    std::string body;
    std::mutex mutex;
    int delayMs = 0;
};

const std::string kGood = R"([{"id":1,"key_name":"BannerCategory","string_value":"","int_value":2},
  {"id":2,"key_name":"RewardedSort","string_value":"2,1,3","int_value":0}])";

}  // namespace

TEST_F(AdSettingsRequestTest, ADocumentLandsUnderBothKeysOfEveryRow) {
    Serve(200, kGood);
    ASSERT_TRUE(Fetch(url()));
    EXPECT_EQ(PlayerPrefs::GetString("BannerCategory_String", "missing"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("BannerCategory_Int"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("RewardedSort_String"), "2,1,3");
    // Both values of a row are stored, even a 0; the fallback of -1 shows that it was really
    // written.
    EXPECT_EQ(PlayerPrefs::GetInt("RewardedSort_Int", -1), 0);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("RewardedSort_String"), "2,1,3") << "saved, not only in memory";
}

TEST_F(AdSettingsRequestTest, EveryBadAnswerKeepsTheStoredSettingsWithOneLogLine) {
    // These values differ from those in the answers below, so even a partly applied answer would
    // show.
    PlayerPrefs::SetString("RewardedSort_String", "3,1");
    PlayerPrefs::SetInt("BannerCategory_Int", 1);
    PlayerPrefs::Save();
    struct Case {
        const char* what;
        int status;
        std::string body;
        int delayMs;
    };
    // Two cases need more than a simple parse. A good row before a bad one passes only if nothing
    // is stored until all rows have been checked. An array followed by more passes only if the
    // text after the closing bracket is noticed, since [] alone would be a valid document.
    const std::vector<Case> cases = {
        {"answering 500", 500, kGood, 0},
        {"an empty body", 200, "", 0},
        {"truncated", 200, kGood.substr(0, 60), 0},
        {"not JSON", 200, "<html>maintenance</html>", 0},
        {"an object instead of rows", 200, R"({"BannerCategory":2})", 0},
        {"a text int_value", 200, R"([{"key_name":"BannerCategory","string_value":"","int_value":"2"}])", 0},
        {"a number string_value", 200, R"([{"key_name":"RewardedSort","string_value":21,"int_value":0}])", 0},
        {"no key_name", 200, R"([{"string_value":"2,1","int_value":0}])", 0},
        {"a good row before a bad one", 200,
         R"([{"key_name":"RewardedSort","string_value":"1","int_value":0},{"key_name":5}])", 0},
        {"an array followed by more", 200,
         R"([], "config": [{"key_name":"RewardedSort","string_value":"9","int_value":0}])", 0},
        {"50 MB", 200, std::string(50 << 20, ' '), 0},
        {"slower than the time-out", 200, kGood, 900},
    };
    for (const Case& c : cases) {
        Serve(c.status, c.body, c.delayMs);
        // A new capture for each case, so the count of one warning does not include earlier cases.
        engine::LogCapture log;
        EXPECT_FALSE(Fetch(url())) << c.what;
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << c.what;
        EXPECT_TRUE(log.Contains("keeping the stored settings", engine::LogType::Warning)) << c.what;
        EXPECT_EQ(PlayerPrefs::GetString("RewardedSort_String"), "3,1") << c.what;
        EXPECT_EQ(PlayerPrefs::GetInt("BannerCategory_Int"), 1) << c.what;
    }
    engine::LogCapture log;
    // Here no server answers at all, which is logged as a failed fetch and also keeps the stored
    // order.
    EXPECT_FALSE(Fetch("http://127.0.0.1:" + std::to_string(testing_support::ClosedLoopbackPort())))
        << "server down";
    EXPECT_TRUE(log.Contains("not fetched", engine::LogType::Warning));
    EXPECT_EQ(PlayerPrefs::GetString("RewardedSort_String"), "3,1");
}
