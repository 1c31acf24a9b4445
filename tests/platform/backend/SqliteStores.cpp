/*
 * Offers one store, whose address names a database file in the caller's folder.
 */
#include "tests/platform/backend/StoresUnderTest.h"

namespace testing_support {

std::vector<StoreUnderTest> StoresUnderTest() {
    return {{"Sqlite", [](const std::string& folder) { return "sqlite:" + folder + "/backend.sqlite3"; }}};
}

}  // namespace testing_support
