#pragma once
// The player's profile: coin accounts, games played, scores, login days. Loaded once per launch from the
// encrypted preference "UserData" and saved after every change. Dates are ISO 8601 text in UTC; login
// days count calendar days in the device's local time.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "services/storage/SettingsObject.h"
#include "services/user/UserData.h"

namespace HyperCasual::User {

enum class BestIs { Highest = 0, Least = 1 };

class UserDataManager : public SettingsObject<UserDataManager> {
  public:
    static constexpr const char* kSettingsName = "UserDataManager";
    static constexpr const char* kPreferenceKey = "UserData";
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    UserData data;
    int currentGames = 0;
    std::vector<int> scoreGroups;  // a designer's value, de-duplicated and sorted at start

    void Init() override;
    bool IsInitialized() const override { return initialized_; }

    // The account of that name; a missing one is added (and stored with the next save).
    VirtualCoin& GetVirtualCoin(const std::string& key);
    void EarnVirtualCoin(VirtualCoin& coin, long long value);
    bool SpendVirtualCoin(VirtualCoin& coin, long long value);

    // Throw std::invalid_argument("Must greater than 0") for a negative delta.
    int IncrementGamePlayCount(int delta);
    void IncrementContinueCount(int delta);
    bool RegisterScore(int score, int continueCount);
    bool RegisterParameter(const std::string& key, int value, BestIs bestIs);

    int GetTotalGames() const { return data.TotalGames; }
    int GetCurrentGames() const { return currentGames; }
    int GetTotalLoginDays() const { return data.TotalLoginDays; }
    int GetContinuousLoginDays() const { return data.ContinuousLoginDays; }
    std::chrono::seconds GetTimeSpanFromInstall() const;
    int GetBestScore() const { return data.BestScore; }
    int GetTotalScore() const { return data.TotalScore; }
    int GetTotalContinues() const { return data.TotalContinues; }
    int GetTotalValue(const std::string& key) const;
    int GetBestValue(const std::string& key) const;
    const std::vector<std::string>& ExtensionValueKeys() const { return data.ExtensionValueKeys; }
    std::vector<int> BestExtensionValue() const;
    std::vector<int> TotalExtensionValue() const;
    const std::vector<ExtensionValue>& AllExtensionValues() const { return data.ExtensionValues; }

    // Counts today as a login day; answers whether a new day began since the last launch.
    bool Login();
    // An empty profile (references to its old coin accounts are no longer valid).
    void ResetData();
    bool Save();

    // Tests set the clock; empty restores the system clock.
    static void SetClock(Clock clock);
    static std::chrono::system_clock::time_point Now();
    static std::string ToIsoText(std::chrono::system_clock::time_point t);
    static bool FromIsoText(const std::string& text, std::chrono::system_clock::time_point& out);
    // Whole calendar days (local time) from `from` to `to`.
    static int DaysBetween(std::chrono::system_clock::time_point from,
                           std::chrono::system_clock::time_point to);

  protected:
    void LoadSettings(const std::string& jsonText) override;

  private:
    int FindExtension(const std::string& key) const;
    bool initialized_ = false;
};

}  // namespace HyperCasual::User
