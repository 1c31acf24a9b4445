/*
 * Follows the current level from building a stage to the statistics an embedded backend serves.
 * The game side logs in and sends its update through the shared HTTP client, which the test has to
 * pump together with the engine's frames. A separate client then logs in with the same stored
 * device identity and reads the value back, so the check rests on what the server holds and not on
 * the log alone.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <thread>

#include "course/floors/StageCreater.h"
#include "course/pool/ObjectPutter.h"
#include "course/stage/ThisStageManager.h"
#include "engine/core/Engine.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendServer.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/DeviceIdentity.h"
#include "platform/http/HttpClient.h"
#include "progress/LevelManager.h"
#include "services/user/PlayerDataBackend.h"
#include "tests/services/user/UserFixture.h"

using namespace engine;
using namespace Orvik;
using HyperCasual::Backend::PlayerDataBackend;
using platform::backend::BackendService;
using platform::http::HttpClient;

namespace {

class StageReport : public testing_support::UserTest {
  protected:
    void TearDown() override {
        HttpClient::ShutdownDefault();
        BackendService::SetCurrentUrl("");
        UserTest::TearDown();
    }
    // Gives up after 1000 rounds, roughly five seconds of sleeping, without reporting it, so
    // callers must check the condition themselves afterwards.
    template <class Done>
    void RunUntil(Runtime& runtime, const Done& done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            HttpClient::PumpDefault();
            runtime.RunFrames(1);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

TEST_F(StageReport, BuildingTheCourseReportsTheCurrentLevelToTheBackend) {
    std::string error;
    auto service = BackendService::Start(BackendService::kEmbedded, data.path(), &error);
    ASSERT_TRUE(service) << error;
    Runtime runtime;
    LogCapture log(false);
    auto* backend = GameObject::Create("Backend")->AddComponent<PlayerDataBackend>();
    // Counts the matching log lines so far; the total grows with each answer, so callers compare
    // it with an earlier count.
    auto updates = [&] {
        int n = 0;
        for (auto& l : log.lines()) n += l.message == "User statistics updated";
        return n;
    };
    // The login sends "PlayTime" at once; its answer must be in before counting the stage's update, or
    // it would be taken for that one.
    RunUntil(runtime, [&] { return backend->isLoggedIn() && updates() >= 1; });
    ASSERT_TRUE(backend->isLoggedIn());
    ASSERT_EQ(updates(), 1);

    SpawnerTable pool;
    GameObject* go = GameObject::Create("StageManager");
    // Kept inactive while it is put together, so that the components wake after the pool has its
    // table and all three are present.
    go->SetActive(false);
    go->AddComponent<ObjectPutter>()->table = &pool;
    go->AddComponent<StageCreater>();
    auto* stage = go->AddComponent<ThisStageManager>();
    go->SetActive(true);
    LevelManager::Instance()->PreviewLevel(7);
    // Taken before the stage is built, so the wait below ends on an answer that came in after this
    // point.
    const int before = updates();
    stage->CreateStage();
    RunUntil(runtime, [&] { return updates() > before; });

    HttpClient http;
    platform::backend::BackendClient client(http, service->url());
    const std::string device = platform::backend::LoadDeviceIdentity(data.path()).deviceId;
    std::string token;
    client.LoginWithDevice({"ZNDR7", device, "", "", false}, [&](const auto& r) { token = r.sessionToken; });
    // This client has its own queue, which PumpDefault() does not serve; the token arrives in the
    // callback while it is pumped here.
    for (int i = 0; i < 1000 && token.empty(); ++i) {
        http.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(token.empty());
    httplib::Client raw("127.0.0.1", service->embeddedServer()->port());
    auto read = raw.Get("/client/statistics", httplib::Headers{{"Authorization", "Bearer " + token}});
    ASSERT_TRUE(read);
    // Stays -1 when the answer holds no such statistic, which cannot be mistaken for level 7.
    int reported = -1;
    const nlohmann::json doc = nlohmann::json::parse(read->body, nullptr, false);
    for (const auto& s : doc.value("statistics", nlohmann::json::array()))
        if (s.value("name", "") == "CurrentLevel") reported = s.value("value", -1);
    EXPECT_EQ(reported, 7) << read->body;
    // The service is a local and is gone before TearDown() runs, so the shared client is shut down
    // here while the server still exists.
    HttpClient::ShutdownDefault();
}

}  // namespace
