/*
 * Writes the player's profile as compact JSON and reads it back member by member. Extension values
 * are stored as two parallel arrays, names in one and numbers in the other, while each coin
 * account is an object of its own. Reading is tolerant: an unusable entry is skipped and the rest
 * still loads.
 */
#include "services/user/UserData.h"
#include "platform/json/BoundedJson.h"

#include <nlohmann/json.hpp>

namespace HyperCasual::User {
namespace {
using ordered_json = nlohmann::ordered_json;

template <class T>
void Read(const ordered_json& j, const char* name, T& field) {
    // Fields change only when the entry exists with the matching type, so defaults survive a
    // partial or older text.
    auto it = j.find(name);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) field = it->template get<std::string>();
    } else {
        if (it->is_number_integer()) field = it->template get<T>();
    }
}
}  // namespace

std::string ToJson(const UserData& d) {
    ordered_json values = ordered_json::array();
    for (const ExtensionValue& v : d.ExtensionValues)
        values.push_back(ordered_json{{"Best", v.Best}, {"Total", v.Total}});
    ordered_json coins = ordered_json::array();
    for (const VirtualCoin& c : d.VirtualCoins)
        coins.push_back(
            ordered_json{{"key", c.key}, {"accumulation", c.accumulation}, {"current", c.current}});
    ordered_json j;
    j["TotalGames"] = d.TotalGames;
    j["TotalLoginDays"] = d.TotalLoginDays;
    j["ContinuousLoginDays"] = d.ContinuousLoginDays;
    j["firstLongDateString"] = d.firstLongDateString;
    j["lastLongDateString"] = d.lastLongDateString;
    j["BestScore"] = d.BestScore;
    j["TotalScore"] = d.TotalScore;
    j["TotalContinues"] = d.TotalContinues;
    j["ExtensionValueKeys"] = d.ExtensionValueKeys;
    j["ExtensionValues"] = values;
    j["VirtualCoins"] = coins;
    // The replace handler turns invalid UTF-8 in a string into the replacement character; the
    // default handler would throw and the profile would not be written.
    return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

bool FromJson(std::string_view json, UserData& d) {
    const ordered_json j = platform::json::ParseBounded<ordered_json>(json);
    if (!j.is_object()) return false;
    Read(j, "TotalGames", d.TotalGames);
    Read(j, "TotalLoginDays", d.TotalLoginDays);
    Read(j, "ContinuousLoginDays", d.ContinuousLoginDays);
    Read(j, "firstLongDateString", d.firstLongDateString);
    Read(j, "lastLongDateString", d.lastLongDateString);
    Read(j, "BestScore", d.BestScore);
    Read(j, "TotalScore", d.TotalScore);
    Read(j, "TotalContinues", d.TotalContinues);
    auto keys = j.find("ExtensionValueKeys");
    auto values = j.find("ExtensionValues");
    // Names and values are paired by index, so arrays of different length cannot be matched and
    // the lists already in the profile stay.
    if (keys != j.end() && values != j.end() && keys->is_array() && values->is_array() &&
        keys->size() == values->size()) {
        d.ExtensionValueKeys.clear();
        d.ExtensionValues.clear();
        for (size_t i = 0; i < keys->size(); ++i) {
            // Drops the pair as a whole, which keeps both vectors the same length: keys ["a", 5]
            // with two value objects load only "a".
            if (!(*keys)[i].is_string() || !(*values)[i].is_object()) continue;
            ExtensionValue v;
            Read((*values)[i], "Best", v.Best);
            Read((*values)[i], "Total", v.Total);
            d.ExtensionValueKeys.push_back((*keys)[i].get<std::string>());
            d.ExtensionValues.push_back(v);
        }
    }
    if (auto coins = j.find("VirtualCoins"); coins != j.end() && coins->is_array()) {
        // Replaces the accounts rather than merging them, so references to earlier accounts are
        // invalid from here on.
        d.VirtualCoins.clear();
        for (const ordered_json& c : *coins) {
            if (!c.is_object()) continue;
            // Added before it is read, so an object lacking some members still becomes an account
            // with the defaults of VirtualCoin.
            VirtualCoin& coin = d.VirtualCoins.emplace_back();
            Read(c, "key", coin.key);
            Read(c, "accumulation", coin.accumulation);
            Read(c, "current", coin.current);
        }
    }
    return true;
}

}  // namespace HyperCasual::User
