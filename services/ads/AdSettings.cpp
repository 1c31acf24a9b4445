#include "services/ads/AdSettings.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "platform/http/HttpClient.h"
#include "platform/json/BoundedJson.h"
#include "platform/prefs/PlayerPrefs.h"

namespace HyperCasual::Ads {

using engine::PlayerPrefs;

std::optional<SettingAPI> SettingAPI::Parse(const std::string& body, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<SettingAPI> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string why;
    const nlohmann::json wrapped = platform::json::ParseBounded("{\"config\":" + body + "}", &why);
    if (wrapped.is_discarded()) return fail("the body is not JSON (" + why + ")");
    const nlohmann::json& rows = wrapped["config"];
    if (!rows.is_array()) return fail("the body is not a JSON array");
    SettingAPI api;
    api.config.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& row = rows[i];
        const std::string where = "row " + std::to_string(i);
        if (!row.is_object()) return fail(where + " is not an object");
        Config c;
        auto name = row.find("key_name");
        if (name == row.end() || !name->is_string() || name->get<std::string>().empty())
            return fail(where + ": key_name must be a non-empty text");
        c.key_name = name->get<std::string>();
        auto text = row.find("string_value");
        if (text != row.end() && !text->is_null()) {
            if (!text->is_string()) return fail(where + " (" + c.key_name + "): string_value must be a text");
            c.string_value = text->get<std::string>();
        }
        auto number = row.find("int_value");
        if (number != row.end() && !number->is_null()) {
            if (!number->is_number_integer())
                return fail(where + " (" + c.key_name + "): int_value must be a whole number");
            const auto v = number->get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX)
                return fail(where + " (" + c.key_name + "): int_value out of range");
            c.int_value = static_cast<int>(v);
        }
        auto id = row.find("id");
        if (id != row.end() && id->is_number_integer()) c.id = static_cast<int>(id->get<int64_t>());
        api.config.push_back(std::move(c));
    }
    return api;
}

void AdSettings::WriteFirstLaunchDefaults() {
    PlayerPrefs::SetInt("FirstOpen", 1);
    PlayerPrefs::SetInt("PlayTime", 0);
    PlayerPrefs::SetString("AdmobAppId_String", "");
    PlayerPrefs::SetString("AdmobBannerId_String", "");
    PlayerPrefs::SetString("AdmobInterstitialId_String", "");
    PlayerPrefs::SetString("AdmobRewardedId_String", "");
    PlayerPrefs::SetString("ApplovinId_String", kApplovinDefaultKey);
    PlayerPrefs::SetString("FAN_BannerId_String", "");
    PlayerPrefs::SetString("FAN_InterstitialId_String", "");
    PlayerPrefs::SetString("InterstitialSort_String", "3,1");
    PlayerPrefs::SetString("RewardedSort_String", "2,1");
    PlayerPrefs::SetString("ShowAdsLow_String", "0,2");
    PlayerPrefs::SetInt("ShowAdsLow_Int", 80);
    PlayerPrefs::SetString("ShowAdsMedium_String", "2,10");
    PlayerPrefs::SetInt("ShowAdsMedium_Int", 90);
    PlayerPrefs::SetInt("ShowAdsHigh_Int", 100);
    PlayerPrefs::SetString("ShowAdsHigh_String", "10");
}

void AdSettings::StartUp() {
    if (PlayerPrefs::GetInt("FirstOpen", 0) == 1)
        PlayerPrefs::SetInt("PlayTime", PlayerPrefs::GetInt("PlayTime", 0) + 1);
    else
        WriteFirstLaunchDefaults();
    PlayerPrefs::Save();
}

void AdSettings::LoadSettingSuccess(const SettingAPI& api) {
    for (const Config& c : api.config) {
        PlayerPrefs::SetString(c.key_name + "_String", c.string_value);
        PlayerPrefs::SetInt(c.key_name + "_Int", c.int_value);
    }
    PlayerPrefs::Save();
}

void AdSettings::Request(platform::http::HttpClient& client, const std::string& serverUrl,
                         std::function<void(bool applied)> done) {
    auto finish = [done](bool applied) {
        if (done) done(applied);
    };
    if (serverUrl.empty()) {
        engine::Debug::LogWarning("ad settings not fetched: no settings server; keeping the stored settings");
        finish(false);
        return;
    }
    client.Get(serverUrl + "/api/config/zandorv2android", {{"H-Offer-version", "1.0"}},
               [finish](const platform::http::HttpResponse& response) {
                   if (response.networkError) {
                       engine::Debug::LogWarning("ad settings not fetched (" + response.error +
                                                 "); keeping the stored settings");
                       return finish(false);
                   }
                   // The body is outside text: logged in part, so a huge answer cannot flood the log.
                   const std::string shown = response.body.size() > 300
                                                 ? response.body.substr(0, 300) + "... (" +
                                                       std::to_string(response.body.size()) + " bytes)"
                                                 : response.body;
                   engine::Debug::Log("Received: " + shown);
                   if (response.status != 200) {
                       engine::Debug::LogWarning("ad settings not updated: the server answered " +
                                                 std::to_string(response.status) +
                                                 "; keeping the stored settings");
                       return finish(false);
                   }
                   std::string why;
                   const std::optional<SettingAPI> api = SettingAPI::Parse(response.body, &why);
                   if (!api) {
                       engine::Debug::LogWarning("ad settings not updated: " + why +
                                                 "; keeping the stored settings");
                       return finish(false);
                   }
                   LoadSettingSuccess(*api);
                   finish(true);
               });
}

int AdSettings::PlayTime() {
    return PlayerPrefs::GetInt("PlayTime", 0);
}

std::vector<int> AdSettings::ParseSort(const std::string& text) {
    std::vector<int> order;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::string piece = text.substr(start, comma - start);
        start = comma + 1;
        while (!piece.empty() && piece.front() == ' ') piece.erase(piece.begin());
        while (!piece.empty() && piece.back() == ' ') piece.pop_back();
        int v = 0;
        const char* end = piece.data() + piece.size();
        auto [at, ec] = std::from_chars(piece.data(), end, v);
        if (piece.empty() || ec != std::errc() || at != end) return {};
        order.push_back(v);
    }
    return order;
}

std::optional<std::pair<int, int>> AdSettings::ParseBand(const std::string& text) {
    const std::vector<int> v = ParseSort(text);
    if (v.size() != 2) return std::nullopt;
    return std::make_pair(v[0], v[1]);
}

int AdSettings::InterstitialChance(int playTime) {
    auto inside = [&](const char* key) {
        const auto band = ParseBand(PlayerPrefs::GetString(key, ""));
        return band && band->first <= playTime && playTime < band->second;
    };
    if (inside("ShowAdsLow_String")) return PlayerPrefs::GetInt("ShowAdsLow_Int", 0);
    if (inside("ShowAdsMedium_String")) return PlayerPrefs::GetInt("ShowAdsMedium_Int", 0);
    return PlayerPrefs::GetInt("ShowAdsHigh_Int", 0);
}

}  // namespace HyperCasual::Ads
