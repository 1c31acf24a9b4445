/*
 * Checks how the player's profile is created, changed and kept from one launch to the next, and
 * which item events reach the analytics hook. Several tests share one path: change the profile
 * through UserDataManager::Instance(), call Relaunch() to drop the singletons and reopen the
 * preferences, then read a new instance, so only what the manager stored itself is seen. The
 * fixture supplies the clock, so a test sets the day before the manager needs it. References taken
 * from an instance belong to that launch and are fetched again after Relaunch().
 */
#include "services/user/UserDataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "platform/files/AtomicFile.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/storage/IOUtility.h"
#include "services/user/InGameItemLogger.h"
#include "services/user/RuntimeInitializer.h"
#include "tests/services/user/UserFixture.h"

using HyperCasual::IOUtility;
using HyperCasual::User::InGameItemLogger;
using HyperCasual::User::ItemEvent;
using HyperCasual::User::UserDataManager;
using testing_support::Day;

namespace {
class UserDataTest : public testing_support::UserTest {};
}  // namespace

TEST_F(UserDataTest, AFirstLaunchStartsAnEmptyProfileDatedTodayAndSavesIt) {
    UserDataManager& user = UserDataManager::Instance();
    EXPECT_EQ(user.GetTotalGames(), 0);
    EXPECT_EQ(user.data.firstLongDateString, "2026-01-01T12:00:00Z");
    EXPECT_TRUE(IOUtility::PlayerPrefs::HasEncryptedKey("UserData"));
    EXPECT_EQ(user.scoreGroups, (std::vector<int>{100, 500, 1000, 5000, 10000}))
        << "from the shipped settings";
    // The install date stays at day 0, 12:00, so day 3 at 18:00 is three whole days plus six
    // hours, 78 hours in all.
    SetToday(Day(3, 18));
    EXPECT_EQ(user.GetTimeSpanFromInstall(), std::chrono::hours(24 * 3 + 6));
}

TEST_F(UserDataTest, AnUnreadableProfileGivesAnEmptyOneDatedToday) {
    // Stored before the first Instance() call, which is when the profile is loaded. This text
    // deciphers normally and fails only when read as a profile, unlike the damaged cipher text in
    // the next test.
    IOUtility::PlayerPrefs::SaveEncryptedString("UserData", "{ this is not a profile");
    SetToday(Day(10));
    UserDataManager& user = UserDataManager::Instance();
    EXPECT_EQ(user.GetTotalGames(), 0);
    EXPECT_EQ(user.data.firstLongDateString, UserDataManager::ToIsoText(Day(10)));
}

TEST_F(UserDataTest, AProfileThatNoLongerDeciphersIsKeptInAFileBeforeAFreshOneIsSaved) {
    UserDataManager::Instance().IncrementGamePlayCount(12);
    const std::string storedKey = IOUtility::PlayerPrefs::StoredKeyName("UserData");
    std::string stored = engine::PlayerPrefs::GetString(storedKey);
    // Guards the write to index 4 below and shows that a real profile was stored.
    ASSERT_GT(stored.size(), 8u);
    // One flipped Base64 character, as a bad sector or a hand edit would leave it.
    stored[4] = stored[4] == 'A' ? 'B' : 'A';
    engine::PlayerPrefs::SetString(storedKey, stored);
    // Relaunch() reopens the preferences, so the damaged value has to be saved first to be what
    // the new launch reads.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    Relaunch();

    // The capture starts before Instance(), because loading the profile is what writes the
    // warnings checked below.
    engine::LogCapture log;
    EXPECT_EQ(UserDataManager::Instance().GetTotalGames(), 0) << "the game goes on with a fresh profile";
    // Lists the kept copies afresh on each call. Comparing rfind(prefix, 0) with 0 is a
    // starts-with test, so the rest of the file name may vary.
    const auto keptCopies = [&] {
        std::vector<std::string> kept;
        for (const auto& e : std::filesystem::directory_iterator(data.path()))
            if (e.path().filename().string().rfind("prefs.sqlite3.unreadable-UserData-", 0) == 0)
                kept.push_back(e.path().string());
        return kept;
    };
    const std::vector<std::string> kept = keptCopies();
    ASSERT_EQ(kept.size(), 1u);
    // The copy holds the stored key name on one line and the damaged value, exactly as found, on
    // the next, so a profile could be traced back to its entry.
    EXPECT_EQ(platform::files::ReadWholeFile(kept[0]).value_or(""), storedKey + "\n" + stored + "\n");
    EXPECT_TRUE(log.Contains("kept its stored value as " + kept[0], engine::LogType::Warning));
    EXPECT_TRUE(log.Contains("UserData cannot be read", engine::LogType::Warning));

    // Reading the same damaged value again keeps no second copy.
    engine::PlayerPrefs::SetString(storedKey, stored);
    // The fresh profile has replaced the damaged value by now, which is why it is put back before
    // this second read.
    EXPECT_FALSE(IOUtility::PlayerPrefs::LoadEncryptedObject<HyperCasual::User::UserData>("UserData"));
    EXPECT_EQ(keptCopies(), kept);
}

TEST_F(UserDataTest, LoginDaysCountConsecutiveAndSkippedDays) {
    struct Launch {
        std::chrono::system_clock::time_point when;
        bool newDay;
        int total;
        int continuous;
    };
    // The rows run in order on one stored profile, so each expectation builds on the rows above.
    // Calendar dates decide, not elapsed hours: 23:00 to 00:00 is a new day after one hour. From
    // day 2 to day 4 the total goes from 3 to 4 while the run of days restarts at 1.
    const Launch launches[] = {
        {Day(0, 9), true, 1, 1},                             // first launch ever
        {Day(0, 23), false, 1, 1},                           // same day again
        {Day(1, 0), true, 2, 2},                             // just after midnight: the next day
        {Day(2, 22), true, 3, 3},  {Day(4, 8), true, 4, 1},  // a day skipped
        {Day(5, 8), true, 5, 2},   {Day(5, 20), false, 5, 2},
    };
    for (const Launch& l : launches) {
        // The clock is moved before the relaunch so that the login made during initialization
        // falls on this row's day.
        SetToday(l.when);
        Relaunch();
        HyperCasual::RuntimeInitializer::InitializeBeforeSceneLoad();
        const UserDataManager& user = UserDataManager::Instance();
        EXPECT_EQ(user.GetTotalLoginDays(), l.total) << UserDataManager::ToIsoText(l.when);
        EXPECT_EQ(user.GetContinuousLoginDays(), l.continuous) << UserDataManager::ToIsoText(l.when);
        // The last date follows each launch, including a second one on the same day that adds
        // nothing to the counts.
        EXPECT_EQ(user.data.lastLongDateString, UserDataManager::ToIsoText(l.when));
    }
    // Calls Login() directly on the instance left by the last row: true for the first login of day
    // 9, false for a repeat.
    SetToday(Day(9));
    EXPECT_TRUE(UserDataManager::Instance().Login());
    EXPECT_FALSE(UserDataManager::Instance().Login());
}

TEST_F(UserDataTest, SpendingIsRefusedBelowOneOrAboveTheBalance) {
    UserDataManager& user = UserDataManager::Instance();
    auto& coin = user.GetVirtualCoin("VirtualCoin");
    int changes = 0;
    coin.OnChanged += [&](const HyperCasual::User::VirtualCoin&) { ++changes; };
    user.EarnVirtualCoin(coin, 30);
    // The cases share one balance, so their order matters: 30 refuses 0, -4 and 31, then 10 leaves
    // 20, 20 empties the account exactly, and 1 is refused at zero.
    const struct {
        long long spend;
        bool ok;
        long long balanceAfter;
    } cases[] = {{0, false, 30}, {-4, false, 30}, {31, false, 30},
                 {10, true, 20}, {20, true, 0},   {1, false, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(user.SpendVirtualCoin(coin, c.spend), c.ok) << c.spend;
        EXPECT_EQ(coin.current, c.balanceAfter) << c.spend;
    }
    // Spending lowers the balance but not the accumulated earnings. The three notifications are
    // the earning and the two accepted spends; refusals send none.
    EXPECT_EQ(coin.accumulation, 30);
    EXPECT_EQ(changes, 3);
    Relaunch();
    auto& reloaded = UserDataManager::Instance().GetVirtualCoin("VirtualCoin");
    EXPECT_EQ(reloaded.current, 0);
    EXPECT_EQ(reloaded.accumulation, 30);
}

TEST_F(UserDataTest, EarningNothingChangesNothingButStillSaves) {
    UserDataManager& user = UserDataManager::Instance();
    auto& coin = user.GetVirtualCoin("Gems");
    int changes = 0;
    coin.OnChanged += [&](const HyperCasual::User::VirtualCoin&) { ++changes; };
    user.EarnVirtualCoin(coin, -5);
    EXPECT_EQ(coin.current, 0);
    EXPECT_EQ(changes, 0);
    Relaunch();
    bool stored = false;
    // Searches the stored list directly, because GetVirtualCoin("Gems") hands out an account for a
    // new key and would hide a missing one.
    for (const auto& c : UserDataManager::Instance().data.VirtualCoins) stored |= c.key == "Gems";
    EXPECT_TRUE(stored) << "the new account was saved with the profile";
}

TEST_F(UserDataTest, CoinChangesReachTheItemLogger) {
    std::vector<ItemEvent> events;
    InGameItemLogger::Instance().analyticsHook = [&](const ItemEvent& e) { events.push_back(e); };
    UserDataManager& user = UserDataManager::Instance();
    auto& coin = user.GetVirtualCoin("VirtualCoin");
    user.EarnVirtualCoin(coin, 12);
    user.SpendVirtualCoin(coin, 5);
    user.SpendVirtualCoin(coin, 500);
    // The hook captures a local vector and the fixture does not reset this singleton, so it is
    // cleared before the test ends.
    InGameItemLogger::Instance().analyticsHook = {};
    // Two events for three calls: after 12 - 5 the balance is 7, so spending 500 is refused and
    // not logged.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, ItemEvent::Kind::Gain);
    EXPECT_EQ(events[0].itemType, "virtualcoin");
    EXPECT_EQ(events[0].count, 12);
    EXPECT_EQ(events[1].kind, ItemEvent::Kind::Consume);
    EXPECT_EQ(events[1].count, 5);
}

TEST_F(UserDataTest, CountersRefuseNegativeDeltasAndPersist) {
    UserDataManager& user = UserDataManager::Instance();
    // Caught by hand, since EXPECT_THROW would not check the message.
    try {
        user.IncrementGamePlayCount(-1);
        ADD_FAILURE() << "a negative delta must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Must greater than 0");
    }
    EXPECT_THROW(user.IncrementContinueCount(-2), std::invalid_argument);
    EXPECT_EQ(user.IncrementGamePlayCount(0), 0);
    EXPECT_EQ(user.IncrementGamePlayCount(2), 2);
    user.IncrementContinueCount(3);
    EXPECT_TRUE(user.RegisterScore(50, 1));
    EXPECT_FALSE(user.RegisterScore(40, -1));
    // Each RegisterScore also counts one game: 2 + 1 + 1 = 4. Continues come to 3 + 1 = 4, as the
    // -1 passed with the second score adds nothing there instead of throwing.
    EXPECT_EQ(user.GetCurrentGames(), 4);
    Relaunch();
    const UserDataManager& again = UserDataManager::Instance();
    EXPECT_EQ(again.GetTotalGames(), 4);
    EXPECT_EQ(again.GetCurrentGames(), 0) << "counted per launch";
    EXPECT_EQ(again.GetTotalContinues(), 4);
    EXPECT_EQ(again.GetBestScore(), 50);
    EXPECT_EQ(again.GetTotalScore(), 90);
}

TEST_F(UserDataTest, ParametersKeepTheirBestByTheirOwnRule) {
    UserDataManager& user = UserDataManager::Instance();
    using HyperCasual::User::BestIs;
    EXPECT_TRUE(user.RegisterParameter("distance", 10, BestIs::Highest));
    EXPECT_FALSE(user.RegisterParameter("distance", 5, BestIs::Highest));
    EXPECT_TRUE(user.RegisterParameter("distance", 20, BestIs::Highest));
    EXPECT_TRUE(user.RegisterParameter("time", 30, BestIs::Least));
    EXPECT_TRUE(user.RegisterParameter("time", 25, BestIs::Least));
    EXPECT_FALSE(user.RegisterParameter("time", 40, BestIs::Least));
    EXPECT_EQ(user.GetBestValue("distance"), 20);
    // The total adds values that were not a best as well: 10 + 5 + 20 = 35 for distance, and 30 +
    // 25 + 40 = 95 for time.
    EXPECT_EQ(user.GetTotalValue("distance"), 35);
    EXPECT_EQ(user.GetBestValue("time"), 25);
    EXPECT_EQ(user.GetTotalValue("none"), 0);
    Relaunch();
    // Asking for the total of "none" above has left no entry behind.
    EXPECT_EQ(UserDataManager::Instance().ExtensionValueKeys(),
              (std::vector<std::string>{"distance", "time"}));
    EXPECT_EQ(UserDataManager::Instance().TotalExtensionValue(), (std::vector<int>{35, 95}));
}

TEST(InGameItemLogger, ZeroCountsAndLeftOutTypesAreNotPassedOn) {
    InGameItemLogger logger;
    int passed = 0;
    logger.analyticsHook = [&](const ItemEvent&) { ++passed; };
    EXPECT_FALSE(logger.GetItem("skin", "car_1", 0));
    EXPECT_TRUE(logger.GetSkin("car_1"));
    logger.leaveOutOnGet.insert("skin");
    EXPECT_FALSE(logger.GetSkin("car_2"));
    EXPECT_TRUE(logger.ConsumeItem("skin", "car_2", 1)) << "the consume list is separate";
    EXPECT_TRUE(logger.GetVirtualCoin(5));
    // The three passed on are car_1, the consumed car_2 and the coins.
    EXPECT_EQ(passed, 3);
}
