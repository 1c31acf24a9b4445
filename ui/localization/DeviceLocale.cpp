/*
 * Holds the device's language and region in two variables shared by the static methods, and reads
 * both out of locale tags. EnvironmentTag supplies a tag, the two FromTag methods split it with
 * Subtags and return what they find, and nothing is stored until a caller passes the results to
 * SetLanguage and SetRegion.
 */
#include "ui/localization/DeviceLocale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace Orvik {
namespace {

int language = DeviceLocale::English;
std::string region;

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsCountryCode(std::string_view s) {
    return s.size() == 2 && std::all_of(s.begin(), s.end(), [](char c) {
               return std::isalpha(static_cast<unsigned char>(c)) != 0;
           });
}

// "ja_JP.UTF-8@euro" -> {"ja", "JP"}; "zh-Hant-TW" -> {"zh", "Hant", "TW"}.
std::vector<std::string> Subtags(std::string_view tag) {
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= tag.size()) {
        const size_t end = tag.find_first_of("_-", start);
        const std::string_view part =
            tag.substr(start, end == std::string_view::npos ? tag.npos : end - start);
        // Doubled or trailing separators give empty pieces, which are dropped, so "zh_" yields
        // just "zh".
        if (!part.empty()) parts.emplace_back(part);
        // Needed before the step below: npos + 1 wraps to 0 and the scan would start over without
        // end.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

}  // namespace

int DeviceLocale::Language() {
    return language;
}

void DeviceLocale::SetLanguage(int systemLanguage) {
    language = systemLanguage;
}

const std::string& DeviceLocale::Region() {
    return region;
}

bool DeviceLocale::SetRegion(std::string_view countryCode) {
    if (!IsCountryCode(countryCode)) {
        // A refused code also wipes the region set earlier, so a stale country cannot remain.
        region.clear();
        return false;
    }
    region = std::string(countryCode);
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return true;
}

int DeviceLocale::LanguageFromTag(std::string_view tag) {
    const std::vector<std::string> parts = Subtags(tag);
    // An empty tag, or one like ".UTF-8", has no parts, so parts[0] must not be read.
    if (parts.empty()) return Unknown;
    const std::string lang = Lower(parts[0]);
    if (lang == "en") return English;
    if (lang == "ja") return Japanese;
    if (lang == "fr") return French;
    if (lang == "de") return German;
    if (lang == "ko") return Korean;
    if (lang == "es") return Spanish;
    if (lang == "zh") {
        // Traditional by script, else by the places that write it; Simplified everywhere else.
        for (size_t i = 1; i < parts.size(); ++i) {
            // The first subtag that decides wins: "zh-Hans-HK" is Simplified because the script
            // comes before the place.
            const std::string sub = Lower(parts[i]);
            if (sub == "hant") return ChineseTraditional;
            if (sub == "hans") return ChineseSimplified;
            if (sub == "tw" || sub == "hk" || sub == "mo") return ChineseTraditional;
        }
        return ChineseSimplified;
    }
    return Unknown;
}

std::string DeviceLocale::RegionFromTag(std::string_view tag) {
    const std::vector<std::string> parts = Subtags(tag);
    // Starts after the language, which would itself pass as a country: "ja" alone gives no region.
    // In "zh-Hant-TW" the four-letter script is skipped and "TW" is returned.
    for (size_t i = 1; i < parts.size(); ++i) {
        if (IsCountryCode(parts[i])) {
            std::string cc = parts[i];
            for (char& c : cc) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return cc;
        }
    }
    return {};
}

std::optional<std::string> DeviceLocale::EnvironmentTag() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable set to an empty string counts as unset, so the search goes on to the next
        // name.
        if (const char* value = std::getenv(name); value && *value) return std::string(value);
    }
    return std::nullopt;
}

void DeviceLocale::Reset() {
    language = English;
    region.clear();
}

}  // namespace Orvik
