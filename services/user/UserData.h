#pragma once
// The player's profile, stored as the encrypted preference object "UserData". Its JSON keeps the members
// in the order below.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "services/user/VirtualCoin.h"

namespace HyperCasual::User {

struct ExtensionValue {
    int Best = 0;
    int Total = 0;
};

class UserData {
  public:
    int TotalGames = 0;
    int TotalLoginDays = 0;
    int ContinuousLoginDays = 0;
    std::string firstLongDateString;  // ISO 8601 (UTC)
    std::string lastLongDateString;
    int BestScore = 0;
    int TotalScore = 0;
    int TotalContinues = 0;
    std::vector<std::string> ExtensionValueKeys;
    std::vector<ExtensionValue> ExtensionValues;
    // A deque, so references to an account stay valid while more accounts are added.
    std::deque<VirtualCoin> VirtualCoins;
};

std::string ToJson(const UserData& data);
// Fills the members the text names; false when the text is not a profile.
bool FromJson(std::string_view json, UserData& data);

}  // namespace HyperCasual::User
