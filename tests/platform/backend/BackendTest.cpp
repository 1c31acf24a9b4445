/*
 * Runs the backend over real loopback connections, from the HTTP interface up to the client the
 * game side would call. The server tests start a server on a database in a temporary folder and
 * send it hand-made requests, so status codes and JSON can be checked directly. The client tests
 * go through HttpClient instead, whose answers arrive while the test pumps it. Statistics need a
 * session token from an earlier login, so those tests log in first. The last tests cover the
 * device id kept on disk and the choice between an embedded and a remote backend.
 */
#include <gtest/gtest.h>
#include <httplib.h>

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
#include "tests/platform/files/TempFolder.h"

using namespace platform::backend;
using nlohmann::json;
using platform::http::HttpClient;
using testing_support::TempFolder;

namespace {

// Reports a failed start with the server's own message and then returns the empty pointer. The
// caller owns the server, which lives until that pointer goes out of scope.
std::unique_ptr<BackendServer> StartOrFail(const std::string& db) {
    std::string error;
    auto server = BackendServer::Start(db, &error);
    EXPECT_TRUE(server) << error;
    return server;
}

// Talks to a server directly, the way a hostile or broken client could.
struct RawClient {
    httplib::Client http;
    explicit RawClient(int port) : http("127.0.0.1", port) {}
    // Gives status 0 when no HTTP answer came at all. Parsing runs with exceptions off, so a body
    // that isn't JSON yields a discarded value and the status can still be checked. An empty token
    // leaves the Authorization header out altogether.
    std::pair<int, json> Post(const std::string& path, const std::string& body,
                              const std::string& token = "") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        auto r = http.Post(path.c_str(), headers, body, "application/json");
        if (!r) return {0, json()};
        return {r->status, json::parse(r->body, nullptr, false)};
    }
    std::pair<int, json> Get(const std::string& path, const std::string& token) {
        auto r = http.Get(path.c_str(), httplib::Headers{{"Authorization", "Bearer " + token}});
        if (!r) return {0, json()};
        return {r->status, json::parse(r->body, nullptr, false)};
    }
    // Returns an empty string for any status but 200, so callers can read that as a refused login.
    // With create set to false it tells whether the account already exists, without making one.
    std::string Login(const std::string& device, bool create = true) {
        auto [status, body] =
            Post("/client/login-with-device",
                 json{{"titleId", "T"}, {"deviceId", device}, {"createAccount", create}}.dump());
        return status == 200 ? body.value("sessionToken", "") : "";
    }
};

// Pumps until the condition holds, for at most 2000 rounds of 5 ms, about 10 seconds. Running out
// of rounds is not reported here, so callers check their result afterwards. The condition is
// tested again after Pump to skip the sleep once the answer is in.
template <class Done>
void PumpUntil(HttpClient& http, const Done& done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
        http.Pump();
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

TEST(BackendServer, LoginMakesOneAccountPerDeviceAndAFreshTokenEachTime) {
    TempFolder dir;
    auto server = StartOrFail(dir / "backend.sqlite3");
    RawClient raw(server->port());
    auto [s1, first] =
        raw.Post("/client/login-with-device", json{{"deviceId", "dev-1"}, {"createAccount", true}}.dump());
    auto [s2, second] =
        raw.Post("/client/login-with-device", json{{"deviceId", "dev-1"}, {"createAccount", true}}.dump());
    auto [s3, other] =
        raw.Post("/client/login-with-device", json{{"deviceId", "dev-2"}, {"createAccount", true}}.dump());
    // The statuses are asserted before the fields are read, because converting a field that an
    // error body lacks would throw and hide the real cause.
    ASSERT_EQ(s1, 200);
    ASSERT_EQ(s2, 200);
    ASSERT_EQ(s3, 200);
    EXPECT_TRUE(first["newlyCreated"].get<bool>());
    EXPECT_FALSE(second["newlyCreated"].get<bool>());
    EXPECT_EQ(first["playerId"], second["playerId"]);
    EXPECT_NE(first["playerId"], other["playerId"]);
    EXPECT_EQ(first["sessionToken"].get<std::string>().size(), 64u);
    // The same player gets a different token at the second login, so a token stands for a session
    // and not for the account.
    EXPECT_NE(first["sessionToken"], second["sessionToken"]);

    // With createAccount false an unknown device is an error and not a silent sign-up.
    auto [unknown, body] =
        raw.Post("/client/login-with-device", json{{"deviceId", "dev-3"}, {"createAccount", false}}.dump());
    EXPECT_EQ(unknown, 404);
    EXPECT_TRUE(body.contains("error"));
}

TEST(BackendServer, StatisticUpdatesNeedTheCurrentSessionToken) {
    TempFolder dir;
    auto server = StartOrFail(dir / "backend.sqlite3");
    RawClient raw(server->port());
    // Two logins of the same device: the second token replaces the first, which leaves a once
    // valid but outdated token for the table below.
    const std::string stale = raw.Login("dev");
    const std::string token = raw.Login("dev");
    // The nested braces build an array holding one object:
    // {"statistics":[{"name":"PlayTime","value":3}]}.
    const std::string update = json{{"statistics", {{{"name", "PlayTime"}, {"value", 3}}}}}.dump();
    struct Case {
        const char* what;
        std::string token;
        int status;
    };
    const Case cases[] = {
        {"no token", "", 401},
        {"made-up token", std::string(64, 'a'), 401},
        {"token replaced by a later login", stale, 401},
        {"token of the last login", token, 200},
    };
    // The same update is sent each time, so the token alone decides the status.
    for (const Case& c : cases)
        EXPECT_EQ(raw.Post("/client/statistics", update, c.token).first, c.status) << c.what;
    auto [status, read] = raw.Get("/client/statistics", token);
    ASSERT_EQ(status, 200);
    // One entry, although the update was sent four times: three were refused and one was accepted.
    ASSERT_EQ(read["statistics"].size(), 1u);
    EXPECT_EQ(read["statistics"][0]["name"], "PlayTime");
    EXPECT_EQ(read["statistics"][0]["value"], 3);
    // ISO 8601 in UTC, like 2026-12-23T13:27:42Z.
    const std::string when = read["statistics"][0]["updatedAt"].get<std::string>();
    // The length follows from the format: 10 characters of date, the T at index 10, 8 characters
    // of time and the closing Z make 20.
    EXPECT_EQ(when.size(), 20u);
    EXPECT_EQ(when[10], 'T');
    EXPECT_EQ(when.back(), 'Z');
}

TEST(BackendServer, MalformedRequestsAreRefusedAndStoreNothing) {
    TempFolder dir;
    auto server = StartOrFail(dir / "backend.sqlite3");
    RawClient raw(server->port());
    // A valid token goes with every case below, so a 400 is about the body or its values and can't
    // be mistaken for a missing login.
    const std::string token = raw.Login("dev");
    // The cases go from bodies that don't parse, through missing or oversized fields, to values of
    // the wrong type or range. The last one puts a good entry before a bad one, so a server that
    // stored entries while still checking the rest would leave Level behind.
    const struct {
        const char* what;
        std::string path;
        std::string body;
    } cases[] = {
        {"login body not JSON", "/client/login-with-device", "{{{"},
        {"login without device", "/client/login-with-device", json{{"createAccount", true}}.dump()},
        {"device id too long", "/client/login-with-device", json{{"deviceId", std::string(200, 'd')}}.dump()},
        {"statistics not a list", "/client/statistics", json{{"statistics", 5}}.dump()},
        {"value not an integer", "/client/statistics", R"({"statistics":[{"name":"Level","value":"7"}]})"},
        {"value out of range", "/client/statistics",
         R"({"statistics":[{"name":"Level","value":99999999999}]})"},
        {"empty name", "/client/statistics", R"({"statistics":[{"name":"","value":1}]})"},
        {"one bad entry among good ones", "/client/statistics",
         R"({"statistics":[{"name":"Level","value":1},{"name":"Bad"}]})"},
    };
    for (const auto& c : cases) EXPECT_EQ(raw.Post(c.path, c.body, token).first, 400) << c.what;
    // Read after all the cases, so one stored entry from any of them fails the test.
    EXPECT_TRUE(raw.Get("/client/statistics", token).second["statistics"].empty());

    // Names are data, never SQL.
    const std::string sneaky = "x'); DROP TABLE statistics; --";
    EXPECT_EQ(
        raw.Post("/client/statistics", json{{"statistics", {{{"name", sneaky}, {"value", 1}}}}}.dump(), token)
            .first,
        200);
    // The name comes back unchanged and the table still answers, so the quote and the statement
    // inside it were stored as plain text.
    EXPECT_EQ(raw.Get("/client/statistics", token).second["statistics"][0]["name"], sneaky);
}

TEST(BackendServer, AccountsAndStatisticsSurviveARestartAndACorruptDatabaseIsKeptAside) {
    TempFolder dir;
    const std::string db = dir / "backend.sqlite3";
    {
        // The server belongs to this block, so it is shut down and lets go of the database before
        // the next block opens the same file.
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
        // Logging in with create set to false succeeds just when the account was found in the
        // reopened database. This token is thrown away, and the next login makes the one that is
        // used.
        EXPECT_FALSE(raw.Login("dev", /*create=*/false).empty()) << "the account is still there";
        const std::string token = raw.Login("dev", false);
        EXPECT_EQ(raw.Get("/client/statistics", token).second["statistics"][0]["value"], 12);
    }
    // Overwrites the database while no server is running, with bytes that are no SQLite file.
    ASSERT_TRUE(platform::files::WriteWholeFile(db, std::string(8192, '#')));
    // A write-ahead log left beside the file could still supply intact pages, and then the damage
    // might not be seen as such.
    platform::files::RemoveFile(db + "-wal");
    auto server = StartOrFail(db);
    ASSERT_TRUE(server);
    RawClient raw(server->port());
    EXPECT_TRUE(raw.Login("dev", false).empty()) << "fresh database";
    int kept = 0;
    // Counts files that have both the expected name prefix and the exact damaged bytes, so a
    // renamed but altered or emptied copy would not count.
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().find("backend.sqlite3.corrupt-") == 0 &&
            platform::files::ReadWholeFile(e.path().string()) == std::string(8192, '#'))
            ++kept;
    EXPECT_EQ(kept, 1);
}

TEST(DeviceIdentity, MadeOnceAndKeptInTheDataFolder) {
    TempFolder dir;
    const DeviceIdentity first = LoadDeviceIdentity(dir.path());
    const DeviceIdentity again = LoadDeviceIdentity(dir.path());
    ASSERT_EQ(first.deviceId.size(), 32u);
    EXPECT_EQ(first.deviceId, again.deviceId);
    EXPECT_FALSE(first.operatingSystem.empty());
    TempFolder elsewhere;
    // A second folder gives another id on the same machine, so the id belongs to the data folder
    // and is not derived from the hardware.
    EXPECT_NE(LoadDeviceIdentity(elsewhere.path()).deviceId, first.deviceId);

    // Content that isn't a valid id is replaced. The second load below must return the same
    // replacement, which shows that it was saved and not just made up for one call.
    ASSERT_TRUE(platform::files::WriteWholeFile(dir / kDeviceIdFileName, "not an id"));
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
    // An empty optional means no answer yet, which keeps that apart from an answer that reports
    // failure. The callback fills it during PumpUntil.
    std::optional<LoginResult> login;
    client.LoginWithDevice({"TITLE", "device-a", "model", "os", true},
                           [&](const LoginResult& r) { login = r; });
    PumpUntil(http, [&] { return login.has_value(); });
    ASSERT_TRUE(login && login->ok) << (login ? login->error : "no answer");
    std::optional<BackendResult> update;
    client.UpdateStatistic(login->sessionToken, "CurrentLevel", 4,
                           [&](const BackendResult& r) { update = r; });
    PumpUntil(http, [&] { return update.has_value(); });
    ASSERT_TRUE(update && update->ok) << (update ? update->error : "no answer");

    // Without the reset the old answer would end PumpUntil at once, and the checks would look at
    // the earlier success.
    update.reset();
    client.UpdateStatistic("forged", "CurrentLevel", 5, [&](const BackendResult& r) { update = r; });
    PumpUntil(http, [&] { return update.has_value(); });
    ASSERT_TRUE(update);
    EXPECT_FALSE(update->ok);
    // The HTTP status has to appear in the error text, so a refused token can be told from a
    // connection failure.
    EXPECT_NE(update->error.find("401"), std::string::npos) << update->error;
}

// One server plays three kinds of broken backend under different path prefixes, and a closed port
// plays the fourth. In each case the login call must return at once and later deliver a failure
// with a message.
TEST(BackendClient, ABackendThatIsDownSlowOrBrokenGivesFailuresWithoutWaiting) {
    httplib::Server broken;
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    broken.Post("/garbage/client/login-with-device", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>oops", "text/html");
    });
    broken.Post("/wrong-shape/client/login-with-device", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("[1,2,3]", "application/json");
    });
    broken.Post("/slow/client/login-with-device", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(m);
        // Holds the answer back until the test sets release. The 10 second limit lets the handler
        // end even if that doesn't happen, and the predicate guards against spurious wake-ups.
        cv.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
        res.set_content(R"({"sessionToken":"late"})", "application/json");
    });
    // Binding comes before the thread starts, so the port is known here and the kernel picks a
    // free one.
    const int port = broken.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { broken.listen_after_bind(); });
    while (!broken.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int closedPort = testing_support::ClosedLoopbackPort();
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    platform::http::HttpOptions options;
    // Far shorter than the 10 seconds the slow handler may wait, so that case ends by the client's
    // time-out.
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
    // The cases share one HttpClient, so a failure must also leave it usable for the next request.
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
        // The slow handler is let go before the server is stopped. Otherwise stopping and joining
        // could wait for the rest of its 10 seconds.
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
    // Names under .invalid are reserved and don't resolve, so this succeeds without the remote
    // host being reachable.
    auto remote = BackendService::Start("https://stats.example.invalid", dir.path(), &error);
    ASSERT_TRUE(remote);
    EXPECT_EQ(remote->embeddedServer(), nullptr);
    EXPECT_EQ(BackendService::CurrentUrl(), "https://stats.example.invalid");
    // The current address lasts as long as the service that set it, and destroying the service
    // clears it.
    remote.reset();
    EXPECT_EQ(BackendService::CurrentUrl(), "");
}
