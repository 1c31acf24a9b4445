/*
 * Keeps the player's profile in memory and writes the whole of it back to the encrypted
 * preferences after a change. Init must run first: it loads the profile, tidies the score groups
 * and stamps the install date. The game events then change counters, coins and named values
 * through the methods here, which end in Save. Time is read through Now, so a clock set with
 * SetClock governs the install date, the login days and the time since install.
 */
#include "services/user/UserDataManager.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "platform/json/BoundedJson.h"
#include "services/storage/IOUtility.h"
#include "services/user/InGameItemLogger.h"

namespace HyperCasual::User {
namespace {

// A function-local static is built at its first use, so the clock can be set or read before other
// statics of the program exist.
UserDataManager::Clock& ClockSlot() {
    static UserDataManager::Clock clock;
    return clock;
}

// Zero passes; the callers treat it as nothing to do and return without saving.
void RequireNotNegative(long long delta) {
    if (delta < 0) throw std::invalid_argument("Must greater than 0");
}

// Days since 1970-01-01 of a civil date (Howard Hinnant's algorithm), so local dates subtract exactly.
long long DaysFromCivil(int y, unsigned m, unsigned d) {
    // January and February count as the end of the year before, which puts a leap day last in its
    // year.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted by 399 to round down: -1
    // gives era -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Reduces a moment to its local calendar date. Counting dates rather than blocks of 24 hours keeps
// days of 23 or 25 hours, at a daylight saving change, worth one day.
long long LocalDay(std::chrono::system_clock::time_point t) {
    const std::time_t s = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&s, &local);
    return DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                         static_cast<unsigned>(local.tm_mday));
}

}  // namespace

void UserDataManager::SetClock(Clock clock) {
    ClockSlot() = std::move(clock);
}

std::chrono::system_clock::time_point UserDataManager::Now() {
    return ClockSlot() ? ClockSlot()() : std::chrono::system_clock::now();
}

// Holds whole seconds only, so a time read back with FromIsoText can differ by part of a second.
std::string UserDataManager::ToIsoText(std::chrono::system_clock::time_point t) {
    const std::time_t s = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    gmtime_r(&s, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Leaves `out` untouched when it answers false.
bool UserDataManager::FromIsoText(const std::string& text, std::chrono::system_clock::time_point& out) {
    std::tm utc{};
    const char* end = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    // strptime returns the first character it did not use, so text after the final Z is refused
    // too.
    if (!end || *end != '\0') return false;
    // timegm takes the fields as UTC; mktime would shift them by the device's time zone.
    out = std::chrono::system_clock::from_time_t(timegm(&utc));
    return true;
}

// From 23:50 to 00:10 the next morning is 1 although 20 minutes passed; the result is negative
// when `to` lies on an earlier date.
int UserDataManager::DaysBetween(std::chrono::system_clock::time_point from,
                                 std::chrono::system_clock::time_point to) {
    return static_cast<int>(LocalDay(to) - LocalDay(from));
}

void UserDataManager::LoadSettings(const std::string& jsonText) {
    const nlohmann::json doc = platform::json::ParseBounded(jsonText);
    if (!doc.is_object()) {
        engine::Debug::LogError("settings UserDataManager is not a JSON object");
        return;
    }
    // The list is replaced only when the key holds an array; entries that are not integers are
    // dropped. [5, "x", 2, 5] is kept as 5, 2, 5 until Init makes it 2, 5.
    if (auto it = doc.find("scoreGroups"); it != doc.end() && it->is_array()) {
        scoreGroups.clear();
        for (const auto& v : *it)
            if (v.is_number_integer()) scoreGroups.push_back(v.get<int>());
    }
}

void UserDataManager::Init() {
    // A second call must not reload, as that would put currentGames back to zero.
    if (initialized_) return;
    initialized_ = true;
    currentGames = 0;
    data = IOUtility::PlayerPrefs::LoadEncryptedObject<UserData>(kPreferenceKey).value_or(UserData{});
    // std::unique drops equal neighbours only, so the sort has to come first.
    std::sort(scoreGroups.begin(), scoreGroups.end());
    scoreGroups.erase(std::unique(scoreGroups.begin(), scoreGroups.end()), scoreGroups.end());
    std::chrono::system_clock::time_point first;
    // A readable install date is kept for good; a missing or unreadable one is replaced by the
    // present time and saved at once.
    if (data.firstLongDateString.empty() || !FromIsoText(data.firstLongDateString, first)) {
        data.firstLongDateString = ToIsoText(Now());
        Save();
    }
}

bool UserDataManager::Save() {
    return IOUtility::PlayerPrefs::SaveEncryptedObject(kPreferenceKey, data);
}

// A linear search by exact name. A new account starts with a zero balance and is not saved here.
VirtualCoin& UserDataManager::GetVirtualCoin(const std::string& key) {
    for (VirtualCoin& c : data.VirtualCoins)
        if (c.key == key) return c;
    VirtualCoin& added = data.VirtualCoins.emplace_back();
    added.key = key;
    return added;
}

// Raises both the balance and the lifetime total. Listeners run before the save, so they see the
// new balance while the stored profile still has the old one.
void UserDataManager::EarnVirtualCoin(VirtualCoin& coin, long long value) {
    if (value > 0) {
        coin.current += value;
        coin.accumulation += value;
        InGameItemLogger::Instance().GetVirtualCoin(coin.key, value);
        coin.OnChanged.Invoke(coin);
    }
    Save();
}

// With a balance of 100, spending 100 leaves 0, while 101, 0 or a negative value is refused with
// no change, log entry or save. The lifetime total stays as it is.
bool UserDataManager::SpendVirtualCoin(VirtualCoin& coin, long long value) {
    if (value < 1 || value > coin.current) return false;
    coin.current -= value;
    InGameItemLogger::Instance().ConsumeVirtualCoin(coin.key, value);
    coin.OnChanged.Invoke(coin);
    Save();
    return true;
}

int UserDataManager::IncrementGamePlayCount(int delta) {
    RequireNotNegative(delta);
    if (delta == 0) return data.TotalGames;
    // currentGames counts since Init and is not stored; TotalGames is part of the saved profile.
    currentGames += delta;
    data.TotalGames += delta;
    Save();
    // No game achievements are configured in this game, so there is nothing to check here.
    return data.TotalGames;
}

void UserDataManager::IncrementContinueCount(int delta) {
    RequireNotNegative(delta);
    if (delta == 0) return;
    data.TotalContinues += delta;
    Save();
}

// Counts the finished game itself, so the caller needs no IncrementGamePlayCount for it.
bool UserDataManager::RegisterScore(int score, int continueCount) {
    currentGames += 1;
    data.TotalGames += 1;
    // Compared before BestScore is overwritten; equalling the best is not a new best.
    const bool best = score > data.BestScore;
    if (best) data.BestScore = score;
    data.TotalScore += score;
    if (continueCount > 0) data.TotalContinues += continueCount;
    Save();
    return best;
}

// The index found in the key list is used for the value list as well, so both must keep the same
// order.
int UserDataManager::FindExtension(const std::string& key) const {
    for (size_t i = 0; i < data.ExtensionValueKeys.size(); ++i)
        if (data.ExtensionValueKeys[i] == key) return static_cast<int>(i);
    return -1;
}

// The first value of a key is its best in either direction. With Least, 30, 25 and 40 answer true,
// true and false, leaving Best 25 and Total 95. The direction is not stored, so callers must pass
// the same one for a key.
bool UserDataManager::RegisterParameter(const std::string& key, int value, BestIs bestIs) {
    bool best;
    if (int i = FindExtension(key); i < 0) {
        // Key and value are appended together to keep their indexes equal.
        data.ExtensionValueKeys.push_back(key);
        data.ExtensionValues.push_back({value, value});
        best = true;
    } else {
        ExtensionValue& v = data.ExtensionValues[static_cast<size_t>(i)];
        v.Total += value;
        best = bestIs == BestIs::Highest ? value > v.Best : value < v.Best;
        if (best) v.Best = value;
    }
    Save();
    return best;
}

// Elapsed time in whole seconds, not calendar days as in DaysBetween; zero when the install date
// cannot be read.
std::chrono::seconds UserDataManager::GetTimeSpanFromInstall() const {
    std::chrono::system_clock::time_point first;
    if (!FromIsoText(data.firstLongDateString, first)) return std::chrono::seconds(0);
    return std::chrono::duration_cast<std::chrono::seconds>(Now() - first);
}

// An unknown key gives 0, the same as a stored total of 0.
int UserDataManager::GetTotalValue(const std::string& key) const {
    const int i = FindExtension(key);
    return i < 0 ? 0 : data.ExtensionValues[static_cast<size_t>(i)].Total;
}

int UserDataManager::GetBestValue(const std::string& key) const {
    const int i = FindExtension(key);
    return i < 0 ? 0 : data.ExtensionValues[static_cast<size_t>(i)].Best;
}

// Entry i belongs to entry i of ExtensionValueKeys().
std::vector<int> UserDataManager::BestExtensionValue() const {
    std::vector<int> out;
    for (const ExtensionValue& v : data.ExtensionValues) out.push_back(v.Best);
    return out;
}

std::vector<int> UserDataManager::TotalExtensionValue() const {
    std::vector<int> out;
    for (const ExtensionValue& v : data.ExtensionValues) out.push_back(v.Total);
    return out;
}

// After a last login on Monday, another on Monday changes no counter, Tuesday extends the streak,
// and Wednesday starts it again at 1.
bool UserDataManager::Login() {
    const auto now = Now();
    std::chrono::system_clock::time_point last;
    // No readable last launch: the first login ever, a day of its own.
    const std::optional<int> days = FromIsoText(data.lastLongDateString, last)
                                        ? std::optional<int>(DaysBetween(last, now))
                                        : std::nullopt;
    // A last date later than today, after the device clock went back, gives a negative count and
    // no new day.
    const bool newDay = !days || *days >= 1;
    if (newDay) {
        data.TotalLoginDays += 1;
        if (days && *days == 1)
            data.ContinuousLoginDays += 1;
        else
            data.ContinuousLoginDays = 1;
    }
    // Stored on a repeat login too, using the same `now` that the day count was made with.
    data.lastLongDateString = ToIsoText(now);
    Save();
    return newDay;
}

void UserDataManager::ResetData() {
    // currentGames and scoreGroups are not part of the profile and keep their values.
    data = UserData{};
    Save();
}

}  // namespace HyperCasual::User
