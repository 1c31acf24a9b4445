/*
 * Attaches PlayerDataBackend to game objects and follows its login and statistics calls against an
 * embedded server, a closed port, a slow fake server and no server. Requests go through the
 * default HttpClient, so RunUntil pumps it between frames until a condition holds. Captured log
 * lines tell the tests when something has happened. The default client and the current backend
 * address are shared by the process, so TearDown resets both before the user fixture takes down
 * its own state.
 */
#include "services/user/PlayerDataBackend.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "tests/platform/files/ClosedPort.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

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
        HttpClient::ShutdownDefault();
        BackendService::SetCurrentUrl("");
        UserTest::TearDown();
    }
    // Frames with the HTTP queue pumped, as the program's loop does, until `done` or a bound.
    template <class Done>
    void RunUntil(engine::Runtime& runtime, const Done& done) {
        // At most 1000 passes with 5 ms sleeps, so about five seconds plus the frames. It returns
        // silently at the bound, and callers must check the result themselves. The condition can
        // be evaluated twice in a pass, so it must have no side effects.
        for (int i = 0; i < 1000 && !done(); ++i) {
            HttpClient::PumpDefault();
            runtime.RunFrames(1);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

}  // namespace

TEST_F(BackendGlueTest, LogsInOnCreationSendsPlayTimeAndLaterStatistics) {
    std::string error;
    // Started before the component exists, because creating the component begins the login. Being
    // declared first, the service also outlives the runtime.
    auto service = BackendService::Start(BackendService::kEmbedded, data.path(), &error);
    ASSERT_TRUE(service) << error;
    // Stored before the login, since this is the play time that gets sent after it; the value 6 is
    // looked for in the server's answer at the end.
    engine::PlayerPrefs::SetInt("PlayTime", 6);
    engine::Runtime runtime;
    engine::LogCapture log;
    engine::GameObject* go = engine::GameObject::Create("Backend");
    PlayerDataBackend* backend = go->AddComponent<PlayerDataBackend>();
    EXPECT_EQ(PlayerDataBackend::Instance(), backend);
    EXPECT_FALSE(backend->isLoggedIn()) << "the login is under way, not awaited";
    backend->SavePlayerData("Early", 1);  // before the login: dropped
    // The first such line comes from the play time, so it shows that both the login and that
    // update are done.
    RunUntil(runtime, [&] { return log.Contains("User statistics updated"); });
    ASSERT_TRUE(backend->isLoggedIn());
    backend->SavePlayerLevel(9);
    // Counts the lines instead of using Contains, because the line from the play time is already
    // in the log. Each comparison adds 0 or 1, and the level update brings the sum to 2.
    RunUntil(runtime, [&] {
        int n = 0;
        for (auto& l : log.lines()) n += l.message == "User statistics updated";
        return n == 2;
    });

    // A second copy in a later scene removes itself; the first survives scene loads.
    engine::GameObject* again = engine::GameObject::Create("Backend2");
    again->AddComponent<PlayerDataBackend>();
    runtime.RunFrames(1);
    EXPECT_EQ(PlayerDataBackend::Instance(), backend);

    // What the backend now holds for this device.
    HttpClient http;
    platform::backend::BackendClient client(http, service->url());
    // Read from the same folder the component used, so this login reaches the same player and sees
    // the statistics stored for it.
    const std::string device = platform::backend::LoadDeviceIdentity(data.path()).deviceId;
    std::string token;
    // The callback runs later, during Pump(), and writes to the local token. If the login fails
    // the token stays empty and the assertion after the loop stops the test.
    client.LoginWithDevice({"ZNDR7", device, "", "", false}, [&](const auto& r) { token = r.sessionToken; });
    for (int i = 0; i < 1000 && token.empty(); ++i) {
        http.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(token.empty());
    httplib::Client raw("127.0.0.1", service->embeddedServer()->port());
    auto read = raw.Get("/client/statistics", httplib::Headers{{"Authorization", "Bearer " + token}});
    // The result converts to false when no response arrived, and must be checked before the body
    // is read.
    ASSERT_TRUE(read);
    // Looks for fragments, because the full text contains an update time that differs from run to
    // run.
    EXPECT_NE(read->body.find(R"({"name":"Level","updatedAt")"), std::string::npos) << read->body;
    EXPECT_NE(read->body.find(R"("name":"PlayTime")"), std::string::npos) << read->body;
    EXPECT_NE(read->body.find(R"("value":6)"), std::string::npos) << read->body;
    EXPECT_EQ(read->body.find("Early"), std::string::npos) << read->body;
    // Done here and not left to TearDown, because the embedded service is a local that is gone by
    // then.
    HttpClient::ShutdownDefault();
}

TEST_F(BackendGlueTest, ABackendThatIsDownOrSlowIsLoggedAndIgnored) {
    httplib::Server slow;
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    // Holds the login until the test releases it. The ten second limit lets the server finish even
    // if the release never comes. The body is cut-off JSON, so the login fails although an answer
    // arrives.
    slow.Post("/client/login-with-device", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(m);
        cv.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
        res.set_content("{\"sessionToken\":", "application/json");  // and garbage too
    });
    // Binding before the thread starts makes the port known here. The loop below then waits until
    // the server is listening, since stop() has to reach a running server.
    const int port = slow.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { slow.listen_after_bind(); });
    while (!slow.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int closedPort = testing_support::ClosedLoopbackPort();
    // The closed port fails by itself, while the slow one still holds the request when the save
    // below is made. Both must end as a warning and never as an error.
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
            // The flag is changed under the mutex that the handler waits with, so the wake-up
            // can't slip in between its test of the flag and its sleep.
            std::lock_guard lock(m);
            release = true;
            cv.notify_all();
        }
        RunUntil(runtime, [&] { return !backend->isLoggingIn(); });
        EXPECT_FALSE(backend->isLoggedIn());
        EXPECT_TRUE(log.Contains("login failed", engine::LogType::Warning));
        EXPECT_EQ(log.Count(engine::LogType::Error), 0);
        // The frame lets the destruction take effect. A component left over from this round would
        // make the next one a second copy, which removes itself.
        engine::Destroy(go);
        runtime.RunFrames(1);
        HttpClient::ShutdownDefault();
    }
    // Stop comes before join, because the serving thread stays in its listen call until the server
    // is stopped.
    slow.stop();
    serving.join();
}

TEST_F(BackendGlueTest, WithoutABackendStatisticsAreOff) {
    BackendService::SetCurrentUrl("");
    engine::Runtime runtime;
    engine::LogCapture log;
    PlayerDataBackend* backend = engine::GameObject::Create("Backend")->AddComponent<PlayerDataBackend>();
    // Without a backend a save is simply dropped: it starts no login, and the only sign is the
    // warning checked below.
    backend->SavePlayerData("CurrentLevel", 1);
    EXPECT_FALSE(backend->isLoggingIn());
    EXPECT_TRUE(log.Contains("statistics are off", engine::LogType::Warning));
}
