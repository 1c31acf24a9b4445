/*
 * Checks how a locale tag is split into a language and a country, and how the country code is
 * validated when it is set. The two tag functions answer from their argument alone, while the
 * region is static state that the second test resets before and after itself.
 */
#include <gtest/gtest.h>

#include "ui/localization/DeviceLocale.h"

namespace {

using Orvik::DeviceLocale;

// What follows a dot or an @ is ignored. For Chinese, a script in the tag outranks the country, so
// HK gives either form; without a script the country decides.
TEST(DeviceLocaleTest, LocaleTagsGiveTheSystemLanguageAndCountry) {
    struct Case {
        const char* tag;
        int language;
        const char* region;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", DeviceLocale::Japanese, "JP"},
        {"en_US.UTF-8", DeviceLocale::English, "US"},
        {"zh_CN.UTF-8", DeviceLocale::ChineseSimplified, "CN"},
        {"zh_SG", DeviceLocale::ChineseSimplified, "SG"},
        {"zh_TW.UTF-8", DeviceLocale::ChineseTraditional, "TW"},
        {"zh-Hant-HK", DeviceLocale::ChineseTraditional, "HK"},
        {"zh-Hans-HK", DeviceLocale::ChineseSimplified, "HK"},
        {"fr_FR@euro", DeviceLocale::French, "FR"},
        {"C.UTF-8", DeviceLocale::Unknown, ""},
        {"POSIX", DeviceLocale::Unknown, ""},
        {"", DeviceLocale::Unknown, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceLocale::LanguageFromTag(c.tag), c.language) << c.tag;
        EXPECT_EQ(DeviceLocale::RegionFromTag(c.tag), c.region) << c.tag;
    }
}

// A refused value also clears the region: the first bad one turns DE into an empty string instead
// of leaving it in place.
TEST(DeviceLocaleTest, RegionTakesTwoLettersInEitherCaseAndNothingElse) {
    DeviceLocale::Reset();
    EXPECT_TRUE(DeviceLocale::SetRegion("de"));
    EXPECT_EQ(DeviceLocale::Region(), "DE");
    for (const char* bad : {"", "D", "DEU", "1A", "../", "J P"}) {
        EXPECT_FALSE(DeviceLocale::SetRegion(bad)) << bad;
        EXPECT_EQ(DeviceLocale::Region(), "") << bad;
    }
    DeviceLocale::Reset();
}

}  // namespace
