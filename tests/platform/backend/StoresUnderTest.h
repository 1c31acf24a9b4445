#pragma once
// The stores the protocol tests run against. Each test program links one definition of StoresUnderTest():
// SQLite in a temporary folder, or PostgreSQL on the throwaway server the test script starts.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/BackendStore.h"

namespace testing_support {

struct StoreUnderTest {
    std::string name;
    // A fresh, empty database for one test: its address ("sqlite:PATH" or a connection string) inside
    // `scratchFolder`, or on the test server. Every store opened on it shares its data.
    std::function<std::string(const std::string& scratchFolder)> freshDatabase;
};

std::vector<StoreUnderTest> StoresUnderTest();

}  // namespace testing_support
