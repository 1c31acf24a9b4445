/*
 * Runs PlayerDataBackend against real servers on the local machine: the embedded backend, a closed
 * port and a server that holds back its answer. Creating the component starts a login, statistics
 * saved meanwhile wait in the component, and they go out together once the login succeeds. Nothing
 * moves by itself, since replies arrive only when the HTTP queue is pumped and retry pauses pass
 * only as frames run, so the tests turn both by hand. The HTTP client and the backend address are
 * shared by the whole program and are cleared after each test.
 */
#include "services/user/PlayerDataBackend.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "tests/platform/files/ClosedPort.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendServer.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/DeviceIdentity.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/services/user/UserFixture.h"

using HyperCasual::Backend::PlayerDataBackend;
using platform::backend::BackendService;
using platform::http::HttpClient;

namespace {

class BackendGlueTest : public testing_support::UserTest {
  protected:
    void TearDown() override {
        // Requests still under way are ended before the address and the fixture's folder are taken
        // down.
        HttpClient::ShutdownDefault();
        BackendService::SetCurrentUrl("");
        UserTest::TearDown();
    }
    // Frames with the HTTP queue pumped, as the program's loop does, until `done` or a bound.
    template <class Done>
    void RunUntil(engine::Runtime& runtime, const Done& done) {
        // At least 5 ms pass per unfinished round, so the bound is five seconds or more. Reaching
        // it is not a failure here, so callers check afterwards. done may be asked twice per round
        // and must not change anything.
        for (int i = 0; i < 1000 && !done(); ++i) {
            HttpClient::PumpDefault();
            runtime.RunFrames(1);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

}  // namespace

namespace {

// What the embedded backend holds for this device's account, by statistic name.
std::map<std::string, int> StoredStatistics(const BackendService& service, const std::string& dataFolder) {
    // Uses a client of its own and leaves the default one, which the tests inspect, alone. The
    // identity is loaded from the same data folder, so this login reaches the account that the
    // component wrote to.
    HttpClient http;
    platform::backend::BackendClient client(http, service.url());
    const std::string device = platform::backend::LoadDeviceIdentity(dataFolder).deviceId;
    std::string token;
    client.LoginWithDevice({"ZNDR7", device, "", "", false}, [&](const auto& r) { token = r.sessionToken; });
    // The reply comes through Pump, which runs the callback that fills in token. If none comes,
    // the empty map returned fails the caller's comparison, as every expected map has entries.
    for (int i = 0; i < 1000 && token.empty(); ++i) {
        http.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::map<std::string, int> out;
    if (token.empty()) return out;
    // Reads the statistics straight from the server, so the check does not rely on the code that
    // sent them.
    httplib::Client raw("127.0.0.1", service.embeddedServer()->port());
    auto read = raw.Get("/client/statistics", httplib::Headers{{"Authorization", "Bearer " + token}});
    if (!read) return out;
    const nlohmann::json doc = nlohmann::json::parse(read->body, nullptr, false);
    for (const auto& s : doc.value("statistics", nlohmann::json::array()))
        out[s.value("name", "")] = s.value("value", -1);
    return out;
}

// Counts the log lines that are exactly this message, one for each finished update, so a test can
// tell one combined request from several.
int Updates(const engine::LogCapture& log) {
    int n = 0;
    for (auto& l : log.lines()) n += l.message == "User statistics updated";
    return n;
}

}  // namespace

TEST_F(BackendGlueTest, LogsInOnCreationSendsPlayTimeAndLaterStatistics) {
    std::string error;
    auto service = BackendService::Start(BackendService::kEmbedded, data.path(), &error);
    ASSERT_TRUE(service) << error;
    // Set before the component exists, because the login adds the stored play time to what it
    // sends.
    engine::PlayerPrefs::SetInt("PlayTime", 6);
    engine::Runtime runtime;
    engine::LogCapture log;
    engine::GameObject* go = engine::GameObject::Create("Backend");
    PlayerDataBackend* backend = go->AddComponent<PlayerDataBackend>();
    EXPECT_EQ(PlayerDataBackend::Instance(), backend);
    EXPECT_FALSE(backend->isLoggedIn()) << "the login is under way, not awaited";
    // Saved before the login has finished: kept, and only the newest value of each goes out.
    backend->SavePlayerData("Early", 1);
    backend->SavePlayerData("Early", 2);
    backend->SavePlayerData("Other", 5);
    RunUntil(runtime, [&] { return Updates(log) >= 1; });
    ASSERT_TRUE(backend->isLoggedIn());
    // One request carried them all with "PlayTime", and nothing else is on its way.
    EXPECT_EQ(Updates(log), 1);
    // An update still on its way would not show in the log yet, so the count of 1 is only
    // conclusive with nothing outstanding.
    EXPECT_EQ(HttpClient::Default().outstanding(), 0);
    EXPECT_TRUE(backend->pendingStatistics().empty());
    // Now that the login is done, a save goes out by itself without waiting, which makes the
    // second update.
    backend->SavePlayerLevel(9);
    RunUntil(runtime, [&] { return Updates(log) == 2; });

    // A second copy in a later scene removes itself; the first survives scene loads.
    engine::GameObject* again = engine::GameObject::Create("Backend2");
    again->AddComponent<PlayerDataBackend>();
    // The frame gives the surplus component its chance to be removed before Instance is checked.
    runtime.RunFrames(1);
    EXPECT_EQ(PlayerDataBackend::Instance(), backend);

    const std::map<std::string, int> expected = {{"Early", 2}, {"Level", 9}, {"Other", 5}, {"PlayTime", 6}};
    EXPECT_EQ(StoredStatistics(*service, data.path()), expected);
    // Done here and not left to TearDown, because service is local to the test and would already
    // be gone by then.
    HttpClient::ShutdownDefault();
}

TEST_F(BackendGlueTest, StatisticsSavedWhileTheBackendIsDownGoOutOnceItIsThere) {
    // Nothing listens on this port, so the login fails quickly instead of running into a timeout.
    BackendService::SetCurrentUrl("http://127.0.0.1:" +
                                  std::to_string(testing_support::ClosedLoopbackPort()));
    engine::PlayerPrefs::SetInt("PlayTime", 2);
    engine::Runtime runtime;
    engine::LogCapture log;
    PlayerDataBackend* backend = engine::GameObject::Create("Backend")->AddComponent<PlayerDataBackend>();
    backend->SavePlayerData("CurrentLevel", 3);
    RunUntil(runtime, [&] { return !backend->isLoggingIn(); });
    ASSERT_FALSE(backend->isLoggedIn());
    EXPECT_TRUE(log.Contains("login failed, trying again in 5 s", engine::LogType::Warning));
    EXPECT_EQ(backend->retryDelay(), PlayerDataBackend::kFirstRetryDelay);

    // Not before the pause is over; a second failure doubles the pause.
    runtime.RunFrames(1, PlayerDataBackend::kFirstRetryDelay / 2);
    EXPECT_FALSE(backend->isLoggingIn());
    // Frames are told how long they last, so no real time is spent waiting. With the first pause
    // of 5 s, the frames give 2.5 s, which is too early, and then 7.5 s, which is past it.
    runtime.RunFrames(1, PlayerDataBackend::kFirstRetryDelay);
    EXPECT_TRUE(backend->isLoggingIn());
    RunUntil(runtime, [&] { return !backend->isLoggingIn(); });
    EXPECT_EQ(backend->retryDelay(), 2 * PlayerDataBackend::kFirstRetryDelay);
    // Replaces the 3 saved earlier under the same name, so only 4 is left waiting through the
    // failed logins.
    backend->SavePlayerData("CurrentLevel", 4);
    const std::map<std::string, int> waiting = {{"CurrentLevel", 4}};
    EXPECT_EQ(backend->pendingStatistics(), waiting);

    // The backend comes up; the next attempt logs in and sends what waited.
    std::string error;
    // No address is set by hand after this, so the next attempt has to find the service that has
    // just started and not go back to the closed port.
    auto service = BackendService::Start(BackendService::kEmbedded, data.path(), &error);
    ASSERT_TRUE(service) << error;
    runtime.RunFrames(1, 2 * PlayerDataBackend::kFirstRetryDelay);
    RunUntil(runtime, [&] { return Updates(log) >= 1; });
    ASSERT_TRUE(backend->isLoggedIn());
    // Success clears the pause, so a later failure would not start from the doubled one.
    EXPECT_EQ(backend->retryDelay(), 0);
    EXPECT_TRUE(backend->pendingStatistics().empty());
    const std::map<std::string, int> expected = {{"CurrentLevel", 4}, {"PlayTime", 2}};
    EXPECT_EQ(StoredStatistics(*service, data.path()), expected);
    HttpClient::ShutdownDefault();
}

TEST_F(BackendGlueTest, ABackendThatIsDownOrSlowIsLoggedAndIgnored) {
    httplib::Server slow;
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    // Holds the login until the test sets release, or for ten seconds at most, so a failed test
    // cannot leave the server stuck. The predicate also covers a release that comes before the
    // wait begins.
    slow.Post("/client/login-with-device", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(m);
        cv.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
        res.set_content("{\"sessionToken\":", "application/json");  // and garbage too
    });
    const int port = slow.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { slow.listen_after_bind(); });
    while (!slow.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int closedPort = testing_support::ClosedLoopbackPort();
    // The closed port comes first, and release is set only in the round with the slow server,
    // whose login must still be waiting when it starts.
    for (int port_ : {closedPort, port}) {
        BackendService::SetCurrentUrl("http://127.0.0.1:" + std::to_string(port_));
        engine::Runtime runtime;
        engine::LogCapture log;
        engine::GameObject* go = engine::GameObject::Create("Backend");
        PlayerDataBackend* backend = go->AddComponent<PlayerDataBackend>();
        // Creation returned while a slow server still holds the login.
        EXPECT_TRUE(backend->isLoggingIn());
        runtime.RunFrames(3);
        backend->SavePlayerData("CurrentLevel", 3);
        if (port_ == port) {
            // Changed under the lock the handler waits with, so the wake-up cannot slip in between
            // its check of release and its going to sleep.
            std::lock_guard lock(m);
            release = true;
            cv.notify_all();
        }
        RunUntil(runtime, [&] { return !backend->isLoggingIn(); });
        EXPECT_FALSE(backend->isLoggedIn());
        EXPECT_TRUE(log.Contains("login failed", engine::LogType::Warning));
        // An unreachable backend is an expected condition for the game, so it is logged as a
        // warning and not as an error.
        EXPECT_EQ(log.Count(engine::LogType::Error), 0);
        // The frame after Destroy lets the removal take effect, so the next round's component does
        // not find this one still in place and remove itself as a surplus copy.
        engine::Destroy(go);
        runtime.RunFrames(1);
        HttpClient::ShutdownDefault();
    }
    // stop makes listen_after_bind return, which lets join finish. A thread still joinable when it
    // is destroyed would end the program.
    slow.stop();
    serving.join();
}

TEST_F(BackendGlueTest, WithoutABackendStatisticsAreOff) {
    BackendService::SetCurrentUrl("");
    engine::Runtime runtime;
    engine::LogCapture log;
    PlayerDataBackend* backend = engine::GameObject::Create("Backend")->AddComponent<PlayerDataBackend>();
    // Without an address the save is harmless: no login starts, and the warning tells why nothing
    // is sent.
    backend->SavePlayerData("CurrentLevel", 1);
    EXPECT_FALSE(backend->isLoggingIn());
    EXPECT_TRUE(log.Contains("statistics are off", engine::LogType::Warning));
}
