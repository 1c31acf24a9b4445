#pragma once
// A data folder per test with the kit's singletons forgotten, a fixed time zone and a settable clock.

#include <stdlib.h>
#include <time.h>

#include <chrono>

#include "services/user/UserDataManager.h"
#include "services/user/VibrationManager.h"
#include "tests/services/storage/StorageFixture.h"

namespace testing_support {

// Noon UTC of a day counted from 2026-01-01, so day arithmetic is easy to read in tests.
inline std::chrono::system_clock::time_point Day(int day, int hour = 12) {
    return std::chrono::system_clock::from_time_t(1767268800) + std::chrono::hours(24 * day + hour - 12);
}

class UserTest : public StorageTest {
  protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        StorageTest::SetUp();
        SetToday(Day(0));
        ForgetSingletons();
    }
    void TearDown() override {
        ForgetSingletons();
        HyperCasual::User::UserDataManager::SetClock({});
        StorageTest::TearDown();
    }
    void SetToday(std::chrono::system_clock::time_point t) {
        now = t;
        HyperCasual::User::UserDataManager::SetClock([this] { return now; });
    }
    void ForgetSingletons() {
        HyperCasual::User::UserDataManager::ResetInstance();
        HyperCasual::Vibration::VibrationManager::ResetInstance();
    }
    // A new launch: preferences reopened, nothing cached in memory.
    void Relaunch() {
        ForgetSingletons();
        Restart();
    }

    std::chrono::system_clock::time_point now;
};

}  // namespace testing_support
