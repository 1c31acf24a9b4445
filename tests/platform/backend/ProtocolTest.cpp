// The backend protocol, run against every store a test program links (SQLite, PostgreSQL).

#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "platform/backend/BackendServer.h"
#include "tests/platform/backend/BackendTestClient.h"
#include "tests/platform/backend/StoresUnderTest.h"
#include "tests/platform/files/TempFolder.h"

using namespace platform::backend;
using namespace testing_support;
using nlohmann::json;

namespace {

// The folder is declared before the address because members are initialised in that order and the
// address may lie inside the folder. gtest sets the parameter before it constructs the fixture, so
// GetParam() already works in an initialiser. Each test gets its own fixture object, and servers
// started in a test body are destroyed before the folder is.
class BackendProtocol : public testing::TestWithParam<StoreUnderTest> {
  protected:
    TempFolder dir;
    std::string database = GetParam().freshDatabase(dir.path());
};

// With create false, a device that has no account is answered with 404 instead of getting one.
std::string LoginBodyFor(const std::string& device, bool create = true) {
    return json{{"titleId", "ZNDR7"}, {"deviceId", device}, {"createAccount", create}}.dump();
}

}  // namespace

TEST_P(BackendProtocol, LoginMakesOneAccountPerDeviceAndAFreshTokenEachTime) {
    auto server = StartServerOn(database);
    ASSERT_TRUE(server);
    RawClient raw(server->port());
    auto [s1, first] = raw.Post("/client/login-with-device", LoginBodyFor("dev-1"));
    // The same device again: it has to find the account made by the line above, yet receive a
    // different token.
    auto [s2, second] = raw.Post("/client/login-with-device", LoginBodyFor("dev-1"));
    auto [s3, other] = raw.Post("/client/login-with-device", LoginBodyFor("dev-2"));
    ASSERT_EQ(s1, 200);
    ASSERT_EQ(s2, 200);
    ASSERT_EQ(s3, 200);
    EXPECT_TRUE(first["newlyCreated"].get<bool>());
    EXPECT_FALSE(second["newlyCreated"].get<bool>());
    EXPECT_EQ(first["playerId"], second["playerId"]);
    EXPECT_NE(first["playerId"], other["playerId"]);
    EXPECT_EQ(first["sessionToken"].get<std::string>().size(), 64u);
    EXPECT_NE(first["sessionToken"], second["sessionToken"]);

    auto [unknown, body] = raw.Post("/client/login-with-device", LoginBodyFor("dev-3", false));
    EXPECT_EQ(unknown, 404);
    EXPECT_TRUE(body.contains("error"));
}

TEST_P(BackendProtocol, StatisticUpdatesNeedTheCurrentSessionToken) {
    auto server = StartServerOn(database);
    ASSERT_TRUE(server);
    RawClient raw(server->port());
    // This token is valid only until the next line, where a second login of the same device
    // replaces it.
    const std::string stale = raw.Login("dev");
    const std::string token = raw.Login("dev");
    // The innermost pairs form one object and the braces around them a list, which gives
    // {"statistics":[{"name":"PlayTime","value":3}]}.
    const std::string update = json{{"statistics", {{{"name", "PlayTime"}, {"value", 3}}}}}.dump();
    struct Case {
        const char* what;
        std::string token;
        int status;
    };
    // The made-up token has the 64 characters of a real one, so its refusal cannot be put down to
    // its length. All four cases send the same valid body, which leaves the token as the only
    // difference.
    const Case cases[] = {
        {"no token", "", 401},
        {"made-up token", std::string(64, 'a'), 401},
        {"token replaced by a later login", stale, 401},
        {"token of the last login", token, 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(raw.Post("/client/statistics", update, c.token).first, c.status) << c.what;
    auto [status, read] = raw.Get("/client/statistics", token);
    ASSERT_EQ(status, 200);
    ASSERT_EQ(read["statistics"].size(), 1u);
    EXPECT_EQ(read["statistics"][0]["name"], "PlayTime");
    EXPECT_EQ(read["statistics"][0]["value"], 3);
    // ISO 8601 in UTC, like 2026-12-23T13:27:42Z.
    const std::string when = read["statistics"][0]["updatedAt"].get<std::string>();
    // Ten characters of date, the T at index 10, eight of time and the final Z make 20. A fraction
    // of a second or an offset such as +00:00 would change the length.
    EXPECT_EQ(when.size(), 20u);
    EXPECT_EQ(when[10], 'T');
    EXPECT_EQ(when.back(), 'Z');
}

// Every malformed or hostile request is refused with its status and a JSON error, and nothing is written.
TEST_P(BackendProtocol, BadRequestsAreRefusedWithAJsonErrorAndStoreNothing) {
    auto server = StartServerOn(database);
    ASSERT_TRUE(server);
    RawClient raw(server->port());
    const std::string token = raw.Login("dev");
    const std::string login = "/client/login-with-device";
    const std::string stats = "/client/statistics";
    json many = json::array();
    // The names S0 to S25 all differ, so merging repeated names could not shorten the list.
    for (int i = 0; i < 26; ++i) many.push_back({{"name", "S" + std::to_string(i)}, {"value", i}});
    // Forty lists inside each other are well-formed JSON, so this is not one more syntax error
    // like the "{{{" body.
    std::string deep = std::string(40, '[') + std::string(40, ']');
    // The last two rows fix the order of the checks. A broken body with a forged token gives 401,
    // so the token is checked before the JSON is parsed; 20000 bytes with a forged token give 413,
    // so a declared size over 16384 is refused even before the token. Among the numbers,
    // -2147483649 is one below the 32-bit range, and 18446744073709551615 would turn into -1, a
    // value in range, if it were converted to a signed 64-bit integer before the check.
    const struct {
        const char* what;
        std::string path;
        std::string body;
        std::string token;
        int status;
    } cases[] = {
        {"login body not JSON", login, "{{{", "", 400},
        {"login body a list", login, "[1,2]", "", 400},
        {"login without device", login, json{{"createAccount", true}}.dump(), "", 400},
        {"device id a number", login, R"({"deviceId":17,"createAccount":true})", "", 400},
        {"device id too long", login, json{{"deviceId", std::string(200, 'd')}}.dump(), "", 400},
        {"device id with a control character", login,
         json{{"deviceId", "new\u0007"}, {"createAccount", true}}.dump(), "", 400},
        {"createAccount a string", login, R"({"deviceId":"new-1","createAccount":"yes"})", "", 400},
        {"createAccount a number", login, R"({"deviceId":"new-1","createAccount":1})", "", 400},
        {"createAccount null", login, R"({"deviceId":"new-1","createAccount":null})", "", 400},
        {"titleId a list", login, R"({"deviceId":"new-1","titleId":[],"createAccount":true})", "", 400},
        {"titleId with SQL", login,
         json{{"deviceId", "new-1"}, {"titleId", "Z'; DROP TABLE players; --"}}.dump(), "", 400},
        {"titleId too long", login, json{{"deviceId", "new-1"}, {"titleId", std::string(40, 'Z')}}.dump(), "",
         400},
        {"os with a line break", login, json{{"deviceId", "new-1"}, {"os", "Linux\nforged log line"}}.dump(),
         "", 400},
        {"deviceModel with a C1 control", login,
         json{{"deviceId", "new-1"}, {"deviceModel", "pc\u0085"}}.dump(), "", 400},
        {"deviceModel too long", login,
         json{{"deviceId", "new-1"}, {"deviceModel", std::string(200, 'm')}}.dump(), "", 400},
        {"os a number", login, R"({"deviceId":"new-1","os":5,"createAccount":true})", "", 400},
        {"nested too deeply", login, deep, "", 400},
        {"body over 16 KiB", login, json{{"deviceId", "new-1"}, {"os", std::string(17000, 'x')}}.dump(), "",
         413},
        {"statistics not a list", stats, json{{"statistics", 5}}.dump(), token, 400},
        {"statistics missing", stats, "{}", token, 400},
        {"no statistics", stats, json{{"statistics", json::array()}}.dump(), token, 400},
        {"26 statistics", stats, json{{"statistics", many}}.dump(), token, 400},
        {"value a string", stats, R"({"statistics":[{"name":"Level","value":"7"}]})", token, 400},
        {"value a fraction", stats, R"({"statistics":[{"name":"Level","value":1.5}]})", token, 400},
        {"value null", stats, R"({"statistics":[{"name":"Level","value":null}]})", token, 400},
        {"value past 32 bits", stats, R"({"statistics":[{"name":"Level","value":99999999999}]})", token, 400},
        {"value below 32 bits", stats, R"({"statistics":[{"name":"Level","value":-2147483649}]})", token,
         400},
        {"value the largest unsigned", stats,
         R"({"statistics":[{"name":"Level","value":18446744073709551615}]})", token, 400},
        {"empty name", stats, R"({"statistics":[{"name":"","value":1}]})", token, 400},
        {"name a number", stats, R"({"statistics":[{"name":12,"value":1}]})", token, 400},
        {"name too long", stats,
         json{{"statistics", {{{"name", std::string(65, 'n')}, {"value", 1}}}}}.dump(), token, 400},
        {"entry not an object", stats, R"({"statistics":[7]})", token, 400},
        {"one bad entry among good ones", stats,
         R"({"statistics":[{"name":"Level","value":1},{"name":"Bad"}]})", token, 400},
        {"a bad body with a forged token", stats, "{{{", std::string(64, 'f'), 401},
        {"body over 16 KiB with a forged token", stats, std::string(20000, ' '), std::string(64, 'f'), 413},
    };
    for (const auto& c : cases) {
        auto [status, body] = raw.Post(c.path, c.body, c.token);
        EXPECT_EQ(status, c.status) << c.what;
        // is_object() has to come first, because looking up a key in a JSON string or list throws
        // and would end the loop at that row.
        EXPECT_TRUE(body.is_object() && body["error"].is_string()) << c.what << ": " << body.dump();
    }
    // A known path with the wrong method is told apart from an unknown path.
    EXPECT_EQ(raw.Get("/client/login-with-device").first, 405);
    EXPECT_EQ(raw.Get("/nowhere").first, 404);
    // The row with one good and one bad entry is the telling one: its Level of 1 must not have
    // been kept. The token still works after all the refusals.
    EXPECT_TRUE(raw.Statistics(token).empty());
    // Most refused logins used the device new-1. Logging in without creating returns a token only
    // if one of them left an account behind.
    EXPECT_TRUE(raw.Login("new-1", /*create=*/false).empty()) << "no account was made by a refused login";
}

// Values are data, never SQL: SQL-looking text in every field that allows it is stored and read back as sent.
TEST_P(BackendProtocol, SqlLookingTextIsStoredAsText) {
    auto server = StartServerOn(database);
    ASSERT_TRUE(server);
    RawClient raw(server->port());
    // Pasted into a quoted SQL value, this text would close the string and the parenthesis, run a
    // second statement and comment out the rest.
    const std::string sneaky = "x'); DROP TABLE statistics; --";
    auto [status, login] = raw.Post(
        "/client/login-with-device",
        json{{"deviceId", sneaky}, {"deviceModel", sneaky}, {"os", "' OR 1=1 --"}, {"createAccount", true}}
            .dump());
    ASSERT_EQ(status, 200);
    const std::string token = login["sessionToken"].get<std::string>();
    // The second name holds a quote, a backslash, braces and a comma, which have a meaning in JSON
    // and in PostgreSQL array literals, so a missing escape in either would change it.
    ASSERT_EQ(raw.Post("/client/statistics",
                       json{{"statistics",
                             {{{"name", sneaky}, {"value", 1}}, {{"name", "a\"b\\c{,}"}, {"value", 2}}}}}
                           .dump(),
                       token)
                  .first,
              200);
    const json read = raw.Statistics(token);
    ASSERT_EQ(read.size(), 2u);
    // Statistics are read back sorted by name, not in the order sent: the name starting with a
    // comes before the one starting with x.
    EXPECT_EQ(read[0]["name"], "a\"b\\c{,}");
    EXPECT_EQ(read[1]["name"], sneaky);
    EXPECT_FALSE(raw.Login(sneaky, false).empty()) << "the same device logs in again";
    EXPECT_TRUE(raw.Login("someone else", false).empty());
}

TEST_P(BackendProtocol, AnUpdateIsAllOrNothingAndTheLastValueOfANameWins) {
    auto server = StartServerOn(database);
    ASSERT_TRUE(server);
    RawClient raw(server->port());
    const std::string token = raw.Login("dev");
    // Four entries carry three names. Level is sent as 1 and then 4 in the same request, and Coins
    // and Debt sit exactly on the two ends of the 32-bit range, which are still accepted.
    ASSERT_EQ(raw.Post("/client/statistics",
                       R"({"statistics":[{"name":"Level","value":1},{"name":"Level","value":4},
                           {"name":"Coins","value":2147483647},{"name":"Debt","value":-2147483648}]})",
                       token)
                  .first,
              200);
    const json read = raw.Statistics(token);
    ASSERT_EQ(read.size(), 3u);
    // The order by name is Coins, Debt, Level, so index 1 below is Debt and index 2 is Level with
    // the later of its two values.
    EXPECT_EQ(read[0]["name"], "Coins");
    EXPECT_EQ(read[0]["value"], 2147483647);
    EXPECT_EQ(read[1]["value"], -2147483648);
    EXPECT_EQ(read[2]["value"], 4);
}

TEST_P(BackendProtocol, SessionsExpireAndAccountCreationIsCappedPerAddress) {
    // The server reads this clock from its own threads while the test moves it, hence the atomic.
    // It is declared before the server because the clock function holds a reference to it and must
    // not outlive it.
    std::atomic<int64_t> now{1'800'000'000};
    ServerOptions options;
    options.clock = [&] { return now.load(); };
    options.sessionLifetimeSeconds = 3600;
    options.accountsPerWindow = 3;
    options.accountWindowSeconds = 600;
    auto server = StartServerOn(database, options);
    ASSERT_TRUE(server);
    RawClient raw(server->port());
    const std::string token = raw.Login("dev-0");
    // Together with dev-0 these logins use up the three accounts of the window, so dev-3 is the
    // fourth and gets 429.
    for (int i = 1; i < 3; ++i) EXPECT_FALSE(raw.Login("dev-" + std::to_string(i)).empty());
    auto [limited, body] = raw.Post("/client/login-with-device", LoginBodyFor("dev-3"));
    EXPECT_EQ(limited, 429);
    EXPECT_TRUE(body["error"].is_string());
    // The cap counts accounts made, not logins. This uses dev-1 because a new login of dev-0 would
    // replace the token needed below.
    EXPECT_FALSE(raw.Login("dev-1").empty()) << "existing accounts still log in";

    const std::string update = R"({"statistics":[{"name":"Level","value":2}]})";
    // One second before the end of the 3600-second lifetime the token still holds. Two seconds
    // later its age is 3601 and it is refused, which also shows that the update accepted in
    // between did not extend the session.
    now += 3599;
    EXPECT_EQ(raw.Post("/client/statistics", update, token).first, 200);
    now += 2;
    EXPECT_EQ(raw.Post("/client/statistics", update, token).first, 401) << "expired";
    // The clock is now 3601 seconds past the first accounts, well beyond the 600-second window, so
    // the device refused above gets its account.
    EXPECT_FALSE(raw.Login("dev-3").empty()) << "a later window makes accounts again";
}

TEST_P(BackendProtocol, TwoInstancesRacingOnANewDeviceMakeOneAccount) {
    auto a = StartServerOn(database);
    auto b = StartServerOn(database);
    ASSERT_TRUE(a && b);
    constexpr int kLogins = 8;
    // Sized before the threads start, so each of them writes its own element, no element ever
    // moves and no lock is needed.
    std::vector<std::pair<int, json>> answers(kLogins);
    std::vector<std::thread> threads;
    for (int i = 0; i < kLogins; ++i)
        threads.emplace_back([&, i] {
            // Odd logins go to a and even ones to b. The instances share nothing but the database,
            // so the race has to be settled there. Each thread has its own client, and i is
            // captured by value because the loop goes on changing it.
            RawClient raw((i % 2 ? a : b)->port());
            answers[i] = raw.Post("/client/login-with-device", LoginBodyFor("racing-device"));
        });
    // The answers may be read only after every thread has ended.
    for (auto& t : threads) t.join();
    int created = 0;
    std::set<std::string> players;
    for (const auto& [status, body] : answers) {
        // Losing the race is not an error for the client: those logins are answered 200 as well,
        // with the account that the winner made.
        ASSERT_EQ(status, 200) << body.dump();
        // The flag adds 0 or 1, so the sum is the number of logins told that they made the
        // account.
        created += body["newlyCreated"].get<bool>();
        players.insert(body["playerId"].get<std::string>());
    }
    EXPECT_EQ(created, 1);
    EXPECT_EQ(players.size(), 1u);
}

TEST_P(BackendProtocol, AnUpdateAcknowledgedByOneInstanceIsReadByAnother) {
    auto a = StartServerOn(database);
    auto b = StartServerOn(database);
    ASSERT_TRUE(a && b);
    RawClient toA(a->port());
    RawClient toB(b->port());
    // The token is issued by a and used on b below, which works only if sessions live in the
    // shared database and not in the memory of one instance.
    const std::string token = toA.Login("dev");
    ASSERT_EQ(
        toA.Post("/client/statistics", R"({"statistics":[{"name":"CurrentLevel","value":9}]})", token).first,
        200);
    const json read = toB.Statistics(token);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]["value"], 9);
    EXPECT_EQ(toB.Get("/health").first, 200);
}

// Bodies are bounded however they are framed, and a body is only read once its token holds.
TEST_P(BackendProtocol, ChunkedAndDeclaredBodiesAreBoundedAndTheTokenComesFirst) {
    auto server = StartServerOn(database);
    ASSERT_TRUE(server);
    RawClient raw(server->port());
    const std::string token = raw.Login("dev");
    {
        // A forged token is refused at once, though the declared body never comes.
        Socket s(server->port());
        // The declared 16000 bytes are below the limit of 16384, so the answer can only be about
        // the token. A server that waited for the body first would not answer here.
        ASSERT_TRUE(
            s.Send("POST /client/statistics HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer forged\r\n"
                   "Content-Type: application/json\r\nContent-Length: 16000\r\n\r\n"));
        EXPECT_EQ(s.ReadStatus(), 401);
    }
    {
        // A chunked body past the limit is cut off: the connection closes long before 20 MB went in (what
        // does go in before that sits in the kernel's socket buffers, not in the server).
        Socket s(server->port());
        // The token is valid this time, which leaves the size as the reason to stop.
        ASSERT_TRUE(s.Send("POST /client/statistics HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token +
                           "\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"));
        // Chunk sizes are written in hexadecimal: 1000 stands for the 4096 spaces that follow.
        const std::string chunk = "1000\r\n" + std::string(4096, ' ') + "\r\n";
        size_t sent = 0;
        while (sent < 20'000'000 && s.Send(chunk)) sent += 4096;
        // A failed Send() is how the test notices the closed connection. Without one the loop
        // would end after 4883 chunks, with sent at 20 million or more.
        EXPECT_LT(sent, 20'000'000u) << "the server read a 20 MB chunked body";
    }
    // Sends the body as a single chunk followed by the empty chunk that ends it, and returns the
    // status, or 0 if sending failed, which matches no expected status. The size goes out in
    // hexadecimal, so the 43-byte body used below is announced as 2b. The spaces added to the
    // larger body keep it valid JSON, so its 413 is about the size alone.
    auto chunked = [&](const std::string& body) {
        Socket s(server->port());
        char size[16];
        std::snprintf(size, sizeof size, "%zx", body.size());
        if (!s.Send(
                "POST /client/statistics HTTP/1.1\r\nHost: x\r\nConnection: close\r\nAuthorization: Bearer " +
                token + "\r\nTransfer-Encoding: chunked\r\n\r\n" + size + "\r\n" + body + "\r\n0\r\n\r\n"))
            return 0;
        return s.ReadStatus();
    };
    // A chunked body a little over the limit is told why; a small one is read as any other.
    EXPECT_EQ(chunked(R"({"statistics":[{"name":"Level","value":6}]})" + std::string(20000, ' ')), 413);
    EXPECT_EQ(chunked(R"({"statistics":[{"name":"Level","value":5}]})"), 200);
    const json read = raw.Statistics(token);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]["value"], 5);
}

// Clients that trickle their request in hold a connection each, never a worker: others are answered.
TEST_P(BackendProtocol, SlowClientsDoNotHoldUpOthersAndIdleOnesAreClosed) {
    ServerOptions options;
    // Short enough for the test to see a silent connection being closed without a long wait.
    options.idleTimeoutSeconds = 1;
    auto server = StartServerOn(database, options);
    ASSERT_TRUE(server);
    std::vector<std::unique_ptr<Socket>> slow;
    // The headers lack the blank line that ends them, so none of these 40 requests is ever
    // complete. The sockets are kept in the list, since destroying one might close the connection
    // from this side.
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<Socket>(server->port()));
        ASSERT_TRUE(slow.back()->Send("POST /client/login-with-device HTTP/1.1\r\nHost: x\r\n"));
    }
    RawClient raw(server->port());
    // Turns a login stuck behind the slow clients into a failure after 3 seconds without an
    // answer.
    raw.http.set_read_timeout(3, 0);
    EXPECT_FALSE(raw.Login("dev").empty());
    // The silent ones are closed by the server instead of holding their slot forever.
    EXPECT_TRUE(slow.front()->ClosedByServer());
}

// Registers every test above once per store, with names that end in the store's name, such as
// /Sqlite. gtest allows only letters, digits and underscores there. Only the list is built at this
// point; freshDatabase runs later, when a fixture is constructed.
INSTANTIATE_TEST_SUITE_P(Stores, BackendProtocol, testing::ValuesIn(StoresUnderTest()),
                         [](const testing::TestParamInfo<StoreUnderTest>& info) { return info.param.name; });
