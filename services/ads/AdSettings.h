#pragma once
// The ad layer's settings: the document the publisher's settings server sends once per launch, kept as
// plain preferences ("<key_name>_String" and "<key_name>_Int"), the first-launch defaults, the launch
// count, and the readings the ad decisions make of them.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::http {
class HttpClient;
}

namespace HyperCasual::Ads {

// One row of the settings document; the fields are the document's member names.
struct Config {
    int id = 0;
    std::string key_name;
    std::string string_value;
    int int_value = 0;
};

// Exists to parse the document: the server's array wrapped as {"config": [...]}.
struct SettingAPI {
    std::vector<Config> config;

    // The whole document or nothing: a body that is not a JSON array of rows with a non-empty text
    // key_name, a text (or null) string_value and a whole-number int_value is refused with the reason.
    static std::optional<SettingAPI> Parse(const std::string& body, std::string* error);
};

class AdSettings {
  public:
    // "FirstOpen" set: one more launch in "PlayTime". Otherwise the first launch writes its defaults.
    static void StartUp();
    static void WriteFirstLaunchDefaults();
    // Stores every row under both of its keys and saves once, so a launch never keeps half a document.
    static void LoadSettingSuccess(const SettingAPI& api);

    // The settings request: GET <server>/api/config/zandorv2android with "H-Offer-version: 1.0". A 200
    // whose body parses is stored; anything else (no answer, a time-out, another status, a body that is
    // not the document) logs one line and keeps the stored settings. `done(applied)` runs on the thread
    // that pumps `client`.
    static void Request(platform::http::HttpClient& client, const std::string& serverUrl,
                        std::function<void(bool applied)> done);

    static int PlayTime();
    // "3,1" -> {3, 1}; a piece that is not a decimal integer makes the whole order empty (shows nothing).
    static std::vector<int> ParseSort(const std::string& text);
    // "0,2" -> {0, 2}; nothing when the text is not two integers.
    static std::optional<std::pair<int, int>> ParseBand(const std::string& text);
    // The chance in percent that an interstitial request at this launch count shows an ad.
    static int InterstitialChance(int playTime);

    static constexpr const char* kApplovinDefaultKey =
        "Qa7Tr2Kp9Lm4Xc8Vb1Nz6Hd3Fg5Js0Wq7Er2Ty9Ui4Op8As1Dk6Fh3Gl5Zx0Cv7Bn2Mq9_Rw4Et8Yu1Io6Pa3S";
};

}  // namespace HyperCasual::Ads
