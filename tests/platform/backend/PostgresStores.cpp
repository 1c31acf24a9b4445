#include <libpq-fe.h>

#include <cstdlib>
#include <stdexcept>

#include "tests/platform/backend/StoresUnderTest.h"

namespace testing_support {

// The script that starts the throwaway server hands its address over in ZANDOR_TEST_POSTGRES.
std::vector<StoreUnderTest> StoresUnderTest() {
    return {{"Postgres", [](const std::string&) -> std::string {
                 const char* base = std::getenv("ZANDOR_TEST_POSTGRES");
                 if (!base || !*base)
                     throw std::runtime_error(
                         "ZANDOR_TEST_POSTGRES is not set: run this through "
                         "tests/platform/backend/with-postgres.sh");
                 PGconn* conn = PQconnectdb(base);
                 if (PQstatus(conn) != CONNECTION_OK) {
                     const std::string why = PQerrorMessage(conn);
                     PQfinish(conn);
                     throw std::runtime_error("cannot reach the test PostgreSQL: " + why);
                 }
                 // Each test starts from empty tables (made by the first store opened, if not yet there).
                 PQclear(PQexec(conn,
                                "DO $$ BEGIN IF to_regclass('players') IS NOT NULL THEN"
                                " TRUNCATE players, sessions, statistics, account_creations RESTART IDENTITY;"
                                " END IF; END $$"));
                 PQfinish(conn);
                 return base;
             }}};
}

}  // namespace testing_support
