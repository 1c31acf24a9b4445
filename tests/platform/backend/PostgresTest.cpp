// What only the PostgreSQL store does: its migrations, and a database that goes away under a running
// instance and comes back. Runs on the throwaway server of with-postgres.sh.

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/backend/PostgresBackendStore.h"
#include "tests/platform/backend/BackendTestClient.h"
#include "tests/platform/backend/StoresUnderTest.h"
#include "tests/platform/files/TempFolder.h"

using namespace platform::backend;
using namespace testing_support;

namespace {

// The Postgres entry ignores the folder passed to it, so the temporary one only fills the
// parameter. Each call truncates the tables if they exist, so a test calls this once, before it
// opens a store or starts a server.
std::string Database() {
    TempFolder unused;
    return StoresUnderTest().front().freshDatabase(unused.path());
}

// Runs the shell command held in the named environment variable and drops its standard output. The
// result is -1 when the variable is unset, otherwise the status from std::system, so 0 means that
// the command ran and succeeded.
int RunServerControl(const char* variable) {
    const char* command = std::getenv(variable);
    if (!command) return -1;
    return std::system((std::string(command) + " > /dev/null").c_str());
}

}  // namespace

TEST(PostgresStore, MigrationsMakeTheSchemaOnceAndUpgradeAnOlderOne) {
    const std::string database = Database();
    size_t count = 0;
    const Migration* migrations = PostgresMigrations(&count);
    ASSERT_GE(count, 2u);
    // Strictly rising versions make the last entry the newest, which the comparisons with
    // migrations[count - 1] below rely on.
    for (size_t i = 1; i < count; ++i) EXPECT_LT(migrations[i - 1].version, migrations[i].version);
    std::string error;
    auto first = PostgresBackendStore::Open(database, 2, &error);
    ASSERT_TRUE(first) << error;
    // This open finds the schema already made. If it applied a migration again and recorded it,
    // the row count read below would exceed count.
    auto second = PostgresBackendStore::Open(database, 2, &error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(second->schemaVersion(), migrations[count - 1].version);

    PGconn* conn = PQconnectdb(database.c_str());
    ASSERT_EQ(PQstatus(conn), CONNECTION_OK);
    PGresult* applied = PQexec(conn, "SELECT count(*), max(version) FROM schema_migrations");
    EXPECT_EQ(std::atoi(PQgetvalue(applied, 0, 0)), static_cast<int>(count)) << "each migration ran once";
    PQclear(applied);

    // A database made by an older program, before the last migration, is brought up to date at start.
    ASSERT_STREQ(migrations[count - 1].name, "002_account_creations") << "undo the new last migration here";
    const std::string last = std::to_string(migrations[count - 1].version);
    // The table and its schema_migrations row go together: with the row left in place, the version
    // would still be recorded as applied.
    PQclear(PQexec(conn, "DROP TABLE account_creations"));
    PQclear(PQexec(conn, ("DELETE FROM schema_migrations WHERE version = " + last).c_str()));
    auto upgraded = PostgresBackendStore::Open(database, 1, &error);
    ASSERT_TRUE(upgraded) << error;
    EXPECT_EQ(upgraded->schemaVersion(), migrations[count - 1].version);
    PGresult* table = PQexec(conn, "SELECT to_regclass('account_creations') IS NOT NULL");
    EXPECT_STREQ(PQgetvalue(table, 0, 0), "t");
    PQclear(table);
    PQfinish(conn);
    EXPECT_NE(second->Describe().find("PostgreSQL postgres as zandor"), std::string::npos)
        << second->Describe();
}

TEST(PostgresStore, AnInstanceAnswers503WhileTheDatabaseIsGoneAndRecoversByItself) {
    ASSERT_TRUE(std::getenv("ZANDOR_TEST_PG_STOP") && std::getenv("ZANDOR_TEST_PG_START"))
        << "run through with-postgres.sh";
    auto server = StartServerOn(Database());
    ASSERT_TRUE(server);
    RawClient raw(server->port());
    const std::string token = raw.Login("dev");
    ASSERT_FALSE(token.empty());
    const std::string update = R"({"statistics":[{"name":"Level","value":1}]})";
    ASSERT_EQ(raw.Post("/client/statistics", update, token).first, 200);

    ASSERT_EQ(RunServerControl("ZANDOR_TEST_PG_STOP"), 0);
    // The same token was accepted just before the stop, so a 401 here would mean that an outage is
    // mistaken for an ended session.
    auto [down, error] =
        raw.Post("/client/statistics", R"({"statistics":[{"name":"Level","value":2}]})", token);
    EXPECT_EQ(down, 503);
    EXPECT_TRUE(error["error"].is_string());
    EXPECT_EQ(raw.Post("/client/login-with-device", R"({"deviceId":"other","createAccount":true})").first,
              503);
    EXPECT_EQ(raw.Get("/health").first, 503);

    ASSERT_EQ(RunServerControl("ZANDOR_TEST_PG_START"), 0);
    int status = 0;
    // The server object is the one started before the outage. It gets up to 50 tries with pauses
    // of 100 ms, so about 5 seconds plus the time of the requests.
    for (int i = 0; i < 50 && status != 200; ++i) {
        status =
            raw.Post("/client/statistics", R"({"statistics":[{"name":"Level","value":3}]})", token).first;
        if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(status, 200) << "the instance did not recover";
    // Reading 3 with the old token shows that both the session and the retried update are in the
    // database after the restart.
    EXPECT_EQ(raw.Statistics(token)[0]["value"], 3);
    EXPECT_EQ(raw.Get("/health").first, 200);
}
