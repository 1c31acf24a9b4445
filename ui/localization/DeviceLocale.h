#pragma once
// The device's language and region as the program learned them (the command line, else the user's locale
// environment). The translator reads the language; the region is for services that differ by country.
//
// Languages are the platform's system-language numbers (English 10, Japanese 22, Simplified Chinese 40,
// Traditional Chinese 41); a language the game does not know is Unknown (42).

#include <optional>
#include <string>
#include <string_view>

namespace Orvik {

class DeviceLocale {
  public:
    static constexpr int English = 10;
    static constexpr int French = 14;
    static constexpr int German = 15;
    static constexpr int Japanese = 22;
    static constexpr int Korean = 23;
    static constexpr int Spanish = 34;
    static constexpr int ChineseSimplified = 40;
    static constexpr int ChineseTraditional = 41;
    static constexpr int Unknown = 42;

    static int Language();
    static void SetLanguage(int systemLanguage);
    // Two upper-case letters ("JP"), or empty when unknown.
    static const std::string& Region();
    // Takes a two-letter country code in either case; anything else leaves the region unknown and answers
    // false.
    static bool SetRegion(std::string_view countryCode);

    // A locale tag as the environment writes it ("ja_JP.UTF-8", "zh-Hant-TW", "fr_FR@euro", "C").
    static int LanguageFromTag(std::string_view tag);
    static std::string RegionFromTag(std::string_view tag);
    // The user's locale from LC_ALL, LC_MESSAGES, LANG (the first one set); nothing when none is.
    static std::optional<std::string> EnvironmentTag();

    // English and no region (tests).
    static void Reset();
};

}  // namespace Orvik
