/*
 * Keeps the ad settings in the preferences store, which is the only state these functions share.
 * StartUp counts the launch or writes the defaults; Request then fetches the server's document
 * and, if it parses whole, hands it to LoadSettingSuccess, which overwrites the stored values.
 * InterstitialChance turns the stored bands and percentages into the chance for a given launch
 * count.
 */
#include "services/ads/AdSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "platform/http/HttpClient.h"
#include "platform/json/BoundedJson.h"
#include "platform/prefs/PlayerPrefs.h"

namespace HyperCasual::Ads {

using engine::PlayerPrefs;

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
    // The two orders use different codes: "3,1" is Admob then Applovin for interstitials, while
    // "2,1" is Applovin then Admob for rewarded videos.
    PlayerPrefs::SetString("InterstitialSort_String", "3,1");
    PlayerPrefs::SetString("RewardedSort_String", "2,1");
    // With these defaults, launch counts 0 and 1 give 80 percent, 2 to 9 give 90, and 10 onwards
    // gives 100.
    PlayerPrefs::SetString("ShowAdsLow_String", "0,2");
    PlayerPrefs::SetInt("ShowAdsLow_Int", 80);
    PlayerPrefs::SetString("ShowAdsMedium_String", "2,10");
    PlayerPrefs::SetInt("ShowAdsMedium_Int", 90);
    PlayerPrefs::SetInt("ShowAdsHigh_Int", 100);
    PlayerPrefs::SetString("ShowAdsHigh_String", "10");
}

void AdSettings::StartUp() {
    // The first launch leaves PlayTime at 0, so the second one counts as 1.
    if (PlayerPrefs::GetInt("FirstOpen", 0) == 1)
        PlayerPrefs::SetInt("PlayTime", PlayerPrefs::GetInt("PlayTime", 0) + 1);
    else
        WriteFirstLaunchDefaults();
    PlayerPrefs::Save();
}

void AdSettings::LoadSettingSuccess(const SettingAPI& api) {
    for (const Config& c : api.config) {
        // A row named ShowAdsLow fills both ShowAdsLow_String (the band) and ShowAdsLow_Int (its
        // percentage). Keys the document does not name keep their earlier values.
        PlayerPrefs::SetString(c.key_name + "_String", c.string_value);
        PlayerPrefs::SetInt(c.key_name + "_Int", c.int_value);
    }
    PlayerPrefs::Save();
}

void AdSettings::Request(platform::http::HttpClient& client, const std::string& serverUrl,
                         std::function<void(bool applied)> done) {
    // Captured by value, because the response handler may run after Request has returned.
    auto finish = [done](bool applied) {
        if (done) done(applied);
    };
    if (serverUrl.empty()) {
        engine::Debug::LogWarning("ad settings not fetched: no settings server; keeping the stored settings");
        // Without a server, done runs before Request returns, so the caller must be ready for it
        // by then.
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
                   // Parsing finishes before anything is written, so a refused body leaves the
                   // store untouched.
                   const std::optional<SettingAPI> api = SettingAPI::Parse(response.body, &why);
                   if (!api) {
                       engine::Debug::LogWarning("ad settings not updated: " + why +
                                                 "; keeping the stored settings");
                       return finish(false);
                   }
                   // Stored before finish, so a callback that reads the preferences sees the new
                   // values.
                   LoadSettingSuccess(*api);
                   finish(true);
               });
}

int AdSettings::PlayTime() {
    return PlayerPrefs::GetInt("PlayTime", 0);
}

int AdSettings::InterstitialChance(int playTime) {
    auto inside = [&](const char* key) {
        const auto band = ParseBand(PlayerPrefs::GetString(key, ""));
        // The lower end belongs to the band and the upper end does not: for "0,2", count 1 is
        // inside and 2 is outside. A text that does not parse as a band holds no count.
        return band && band->first <= playTime && playTime < band->second;
    };
    // Low is tried first and wins where bands overlap; a count in neither band takes the high
    // chance.
    if (inside("ShowAdsLow_String")) return PlayerPrefs::GetInt("ShowAdsLow_Int", 0);
    if (inside("ShowAdsMedium_String")) return PlayerPrefs::GetInt("ShowAdsMedium_Int", 0);
    return PlayerPrefs::GetInt("ShowAdsHigh_Int", 0);
}

}  // namespace HyperCasual::Ads
