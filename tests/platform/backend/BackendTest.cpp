/*
 * Tests the statistics backend from both ends. The server tests start it repeatedly on one
 * database file, which is intact, corrupt or impossible to write, and talk to it with blocking raw
 * requests. The client tests make asynchronous calls whose callbacks fill an optional, and pump
 * the HTTP client until it has a value. The rest covers the device id kept in a folder and the
 * choice between an embedded server and a remote address.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include "tests/platform/files/ClosedPort.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendServer.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/DeviceIdentity.h"
#include "platform/files/AtomicFile.h"
#include "platform/http/HttpClient.h"
#include "tests/platform/backend/BackendTestClient.h"
#include "tests/platform/files/FileSizeLimit.h"
#include "tests/platform/files/TempFolder.h"

using namespace platform::backend;
using nlohmann::json;
using platform::http::HttpClient;
using testing_support::RawClient;
using testing_support::TempFolder;

namespace {

// Returns null after recording the failure, because the ASSERT macros work only in functions
// returning void. A test that needs the server to go on asserts it itself.
std::unique_ptr<BackendServer> StartOrFail(const std::string& db) {
    std::string error;
    auto server = BackendServer::Start(db, &error);
    EXPECT_TRUE(server) << error;
    return server;
}

// Runs the client until the condition holds, for at most 2000 rounds of 5 ms, so about 10 s of
// sleep. It gives up silently, so callers must check the result afterwards.
template <class Done>
void PumpUntil(HttpClient& http, const Done& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
        http.Pump();
        // Asked again after pumping, so that an answer that has just arrived does not cost another
        // sleep.
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

TEST(BackendServer, AccountsAndStatisticsSurviveARestartAndACorruptDatabaseIsKeptAside) {
    TempFolder dir;
    const std::string db = dir / "backend.sqlite3";
    {
        // The block destroys this server at its end, before the next one opens the same file.
        auto server = StartOrFail(db);
        RawClient raw(server->port());
        const std::string token = raw.Login("dev");
        ASSERT_EQ(
            raw.Post("/client/statistics", R"({"statistics":[{"name":"Level","value":12}]})", token).first,
            200);
    }
    {
        auto server = StartOrFail(db);
        RawClient raw(server->port());
        // Without the create flag a login succeeds only for an existing account, so a token proves
        // that the account was stored.
        EXPECT_FALSE(raw.Login("dev", /*create=*/false).empty()) << "the account is still there";
        const std::string token = raw.Login("dev", false);
        EXPECT_EQ(raw.Get("/client/statistics", token).second["statistics"][0]["value"], 12);
    }
    // The whole file becomes "#" characters, without the header by which SQLite knows a database.
    ASSERT_TRUE(platform::files::WriteWholeFile(db, std::string(8192, '#')));
    // The write-ahead log goes too, since SQLite could otherwise restore earlier pages from it.
    platform::files::RemoveFile(db + "-wal");
    auto server = StartOrFail(db);
    ASSERT_TRUE(server);
    RawClient raw(server->port());
    EXPECT_TRUE(raw.Login("dev", false).empty()) << "fresh database";
    int kept = 0;
    // Counts only files with both the set-aside name and the same 8192 bytes, so the damaged file
    // must have been kept unchanged and exactly once.
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().find("backend.sqlite3.corrupt-") == 0 &&
            platform::files::ReadWholeFile(e.path().string()) == std::string(8192, '#'))
            ++kept;
    EXPECT_EQ(kept, 1);
}

// A full disk is no damage: the healthy database stays where it is, with its accounts, for the next start.
TEST(BackendServer, AFullDiskAtStartLeavesTheDatabaseInPlace) {
    TempFolder dir;
    const std::string db = dir / "backend.sqlite3";
    {
        auto server = StartOrFail(db);
        RawClient raw(server->port());
        ASSERT_FALSE(raw.Login("dev").empty());
    }
    {
        // An older database lacks a table that the start must add, so the start has to write.
        sqlite3* conn = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &conn), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(conn, "DROP TABLE account_creations", nullptr, nullptr, nullptr), SQLITE_OK);
        // Closing the last connection folds any write-ahead log into the main file, so the bytes
        // read next are the complete database.
        sqlite3_close(conn);
    }
    const std::string before = *platform::files::ReadWholeFile(db);
    std::string error;
    {
        // The limit lasts only for this block, because the final start must be able to write
        // again.
        testing_support::FileSizeLimit full(1024);
        EXPECT_FALSE(BackendServer::Start(db, &error));
    }
    EXPECT_NE(error.find("disk"), std::string::npos) << error;
    EXPECT_EQ(*platform::files::ReadWholeFile(db), before);
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos) << e.path();
    auto server = StartOrFail(db);
    ASSERT_TRUE(server);
    RawClient raw(server->port());
    EXPECT_FALSE(raw.Login("dev", /*create=*/false).empty()) << "the account survived";
}

TEST(DeviceIdentity, MadeOnceAndKeptInTheDataFolder) {
    TempFolder dir;
    const DeviceIdentity first = LoadDeviceIdentity(dir.path());
    const DeviceIdentity again = LoadDeviceIdentity(dir.path());
    ASSERT_EQ(first.deviceId.size(), 32u);
    EXPECT_EQ(first.deviceId, again.deviceId);
    EXPECT_FALSE(first.operatingSystem.empty());
    // Another folder on the same machine gives another id, so the id belongs to the folder and not
    // to the hardware.
    TempFolder elsewhere;
    EXPECT_NE(LoadDeviceIdentity(elsewhere.path()).deviceId, first.deviceId);

    ASSERT_TRUE(platform::files::WriteWholeFile(dir / kDeviceIdFileName, "not an id"));
    // Content that is not an id is replaced. Loading the same id once more shows that the new one
    // was written back to the file.
    const DeviceIdentity replaced = LoadDeviceIdentity(dir.path());
    EXPECT_EQ(replaced.deviceId.size(), 32u);
    EXPECT_EQ(LoadDeviceIdentity(dir.path()).deviceId, replaced.deviceId);
}

TEST(BackendClient, LogsInAndUpdatesAStatisticOnTheEmbeddedServer) {
    TempFolder dir;
    std::string error;
    auto service = BackendService::Start(BackendService::kEmbedded, dir.path(), &error);
    ASSERT_TRUE(service) << error;
    EXPECT_EQ(BackendService::CurrentUrl(), service->url());
    HttpClient http;
    BackendClient client(http, service->url());
    std::optional<LoginResult> login;
    // The callback writes into a local variable, so the test pumps until the answer is in before
    // going on.
    client.LoginWithDevice({"TITLE", "device-a", "model", "os", true},
                           [&](const LoginResult& r) { login = r; });
    PumpUntil(http, [&] { return login.has_value(); });
    ASSERT_TRUE(login && login->ok) << (login ? login->error : "no answer");
    std::optional<BackendResult> update;
    client.UpdateStatistic(login->sessionToken, "CurrentLevel", 4,
                           [&](const BackendResult& r) { update = r; });
    PumpUntil(http, [&] { return update.has_value(); });
    ASSERT_TRUE(update && update->ok) << (update ? update->error : "no answer");

    // Without this reset the earlier answer would end the next PumpUntil at once.
    update.reset();
    client.UpdateStatistic("forged", "CurrentLevel", 5, [&](const BackendResult& r) { update = r; });
    PumpUntil(http, [&] { return update.has_value(); });
    ASSERT_TRUE(update);
    EXPECT_FALSE(update->ok);
    EXPECT_NE(update->error.find("401"), std::string::npos) << update->error;
}

TEST(BackendClient, ABackendThatIsDownSlowOrBrokenGivesFailuresWithoutWaiting) {
    httplib::Server broken;
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    // The client appends its own path to the base address, so the first part of the path selects
    // which kind of broken answer a case gets.
    broken.Post("/garbage/client/login-with-device", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>oops", "text/html");
    });
    broken.Post("/wrong-shape/client/login-with-device", [](const httplib::Request&, httplib::Response& res) {
        // Valid JSON, but an array where the login expects an object.
        res.set_content("[1,2,3]", "application/json");
    });
    broken.Post("/slow/client/login-with-device", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(m);
        // Holds the answer until the test releases it, or for 10 s, far beyond the client's 300 ms
        // limit.
        cv.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
        res.set_content(R"({"sessionToken":"late"})", "application/json");
    });
    // Binding before the thread starts makes the port known here and lets the system choose a free
    // one.
    const int port = broken.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { broken.listen_after_bind(); });
    while (!broken.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int closedPort = testing_support::ClosedLoopbackPort();
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    platform::http::HttpOptions options;
    options.totalTimeoutMs = 300;
    HttpClient http(options);
    const struct {
        const char* what;
        std::string url;
    } cases[] = {
        {"down", "http://127.0.0.1:" + std::to_string(closedPort)},
        {"garbage", base + "/garbage"},
        {"wrong shape", base + "/wrong-shape"},
        {"slow", base + "/slow"},
    };
    for (const auto& c : cases) {
        BackendClient client(http, c.url);
        std::optional<LoginResult> login;
        client.LoginWithDevice({"T", "d", "m", "o", true}, [&](const LoginResult& r) { login = r; });
        // The call has returned while the slow server still holds the request: nothing waited on it.
        EXPECT_FALSE(login.has_value()) << c.what;
        PumpUntil(http, [&] { return login.has_value(); });
        ASSERT_TRUE(login) << c.what;
        EXPECT_FALSE(login->ok) << c.what;
        EXPECT_FALSE(login->error.empty()) << c.what;
    }
    {
        // The flag changes under the mutex, so a handler about to wait cannot miss it. Handlers
        // are released before stop and join, or the join could last until the slow handler's 10 s
        // run out.
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    broken.stop();
    serving.join();
}

TEST(BackendService, OnlyEmbeddedOrHttpAddressesAreAccepted) {
    TempFolder dir;
    std::string error;
    EXPECT_FALSE(BackendService::Start("ftp://example.invalid", dir.path(), &error));
    EXPECT_FALSE(error.empty());
    // Names under .invalid never resolve, so this start succeeds without reaching the host.
    auto remote = BackendService::Start("https://stats.example.invalid", dir.path(), &error);
    ASSERT_TRUE(remote);
    EXPECT_EQ(remote->embeddedServer(), nullptr);
    EXPECT_EQ(BackendService::CurrentUrl(), "https://stats.example.invalid");
    // The current address is shared by the process and lasts as long as the service, so destroying
    // the service empties it.
    remote.reset();
    EXPECT_EQ(BackendService::CurrentUrl(), "");
}
