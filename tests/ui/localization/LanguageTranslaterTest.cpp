/*
 * Checks how the game chooses its language from the device or from the player's stored choice, how
 * keys are looked up in the JSON tables, and how the result reaches text widgets and language
 * buttons. LanguageTranslater, DeviceLocale and the text hooks are static state shared between
 * tests, so Start sets the scene for a test and TearDown clears it. A Reset makes the tables be
 * read anew, which lets two tests point an environment variable at a folder of their own before
 * they call Start. Changes of language are followed through the change event, the active listener
 * and the colours of the buttons.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTouch.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/localization/DeviceLocale.h"
#include "ui/localization/LanguageButton.h"
#include "ui/localization/LanguageButtonList.h"
#include "ui/localization/LanguageTranslater.h"
#include "ui/parts/TextParts.h"

namespace {

using Orvik::DeviceLocale;
using Orvik::LanguageTranslater;

// Each test is a fresh install on a device set to some language; Reset() is the next start of the game.
class LanguageTranslaterTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(DeviceLocale::English); }
    // The two BaseTextParts hooks are cleared by hand, after the resets, because they are static
    // as well and would otherwise reach into the texts of later tests.
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        DeviceLocale::Reset();
        LanguageTranslater::Reset();
        Orvik::BaseTextParts::Localize = nullptr;
        Orvik::BaseTextParts::CurrentFont = nullptr;
    }
    // The preferences and the device language are in place before Reset, because the language in
    // force is worked out from them. Passing false for freshInstall keeps the stored choice, as on
    // a later start by the same player.
    void Start(int deviceLanguage, bool freshInstall = true) {
        if (freshInstall) engine::PlayerPrefs::DeleteAll();
        DeviceLocale::SetLanguage(deviceLanguage);
        LanguageTranslater::Reset();
    }
};

TEST_F(LanguageTranslaterTest, DeviceLanguagePicksTheTextsAndOthersReadEnglish) {
    struct Case {
        int device;
        const char* hold;
        const char* best;
    };
    // Only Japanese and Simplified Chinese have texts of their own beside English. Traditional
    // Chinese does not borrow the simplified texts but reads English, like French and an unknown
    // language. The Japanese table keeps the English words for the best score.
    const Case cases[] = {
        {DeviceLocale::English, "1. Tap & Hold", "Best : "},
        {DeviceLocale::Japanese, "1. ホールドで進む", "Best : "},
        {DeviceLocale::ChineseSimplified, "1. 轻按前进", "最佳 : "},
        {DeviceLocale::ChineseTraditional, "1. Tap & Hold", "Best : "},
        {DeviceLocale::French, "1. Tap & Hold", "Best : "},
        {DeviceLocale::Unknown, "1. Tap & Hold", "Best : "},
    };
    for (const Case& c : cases) {
        Start(c.device);
        EXPECT_EQ(LanguageTranslater::Loc("common.operation"), c.hold) << c.device;
        EXPECT_EQ(LanguageTranslater::Loc("title.best"), c.best) << c.device;
    }
}

TEST_F(LanguageTranslaterTest, MissingKeyAnswersTheKeyAndPlaceholdersFillFromArguments) {
    Start(DeviceLocale::Japanese);
    EXPECT_EQ(LanguageTranslater::Loc("no.such.key"), "no.such.key");
    // Arguments given with a missing key are ignored, and the key comes back unchanged.
    EXPECT_EQ(LanguageTranslater::Loc("no.such.key", {"3"}), "no.such.key");
    // Without arguments the placeholder stays in the text, so a forgotten argument shows up on
    // screen as {0}.
    EXPECT_EQ(LanguageTranslater::Loc("clear.pass"), "レベル {0}\nクリアー!");
    EXPECT_EQ(LanguageTranslater::Loc("clear.pass", {"12"}), "レベル 12\nクリアー!");
    Start(DeviceLocale::English);
    EXPECT_EQ(LanguageTranslater::Loc("clear.pass", {"7"}), "Level 7\nPassed!");
}

TEST_F(LanguageTranslaterTest, ShippedTablesGiveEveryKeyInAllThreeLanguages) {
    engine::LogCapture log;
    const auto& map = LanguageTranslater::LangMap();
    // Unreadable tables are logged as errors and stray keys as warnings, so both counts must be
    // zero for the shipped files.
    EXPECT_EQ(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0);
    // This list catches a key that has vanished from the tables, which the loop over the map
    // further down could not notice. A key newly used by the game belongs here too.
    for (const char* key : {"common.operation", "common.operation2", "title.best",      "title.garage",
                            "skin.get",         "skin.newcolor",     "play.nearmiss",   "continue.completed",
                            "continue.revive",  "continue.continue", "clear.pass",      "clear.newcar",
                            "play.nextlevel",   "rate.question",     "rate.pleaserate", "rate.pleasetellus",
                            "rate.tapstar",     "consent.title",     "consent.body",    "consent.privacy",
                            "consent.accept",   "ads.testad",        "ads.note",        "ads.learnmore",
                            "ads.rewarded",     "ads.interstitial",  "ads.rewardin",    "ads.rewardearned",
                            "ads.endsin",       "ads.testbanner",    "term.text",       "term.read",
                            "term.accept",      "clear.share"}) {
        ASSERT_TRUE(map.count(key)) << key;
    }
    // A Japanese or Chinese text equal to the English one is a translation that was never made, except
    // where the game keeps the English words.
    for (const auto& [key, set] : map) {
        EXPECT_FALSE(set.English.empty()) << key;
        // These two keep their English words in Japanese only; the Chinese check below has no
        // exception.
        if (key != "title.best" && key != "skin.newcolor") {
            EXPECT_NE(set.Japanese, set.English) << key;
        }
        EXPECT_NE(set.Chinese, set.English) << key;
    }
}

TEST_F(LanguageTranslaterTest, PlayersChoiceOutranksTheDeviceOnEveryLaterStart) {
    Start(DeviceLocale::Japanese);
    EXPECT_EQ(LanguageTranslater::CurrentLanguage(), DeviceLocale::Japanese);
    int changes = 0;
    LanguageTranslater::OnChangedLang().Subscribe([&] { ++changes; });

    LanguageTranslater::SetLangByUser(DeviceLocale::ChineseSimplified);
    // One choice sends one notice.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(LanguageTranslater::HasUserSetting());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LangSettingByUser"), DeviceLocale::ChineseSimplified);
    EXPECT_EQ(LanguageTranslater::Loc("play.nearmiss"), "擦肩而过");

    // The device still says Japanese, so the Chinese answers below can come only from the stored
    // choice.
    Start(DeviceLocale::Japanese, /*freshInstall=*/false);
    EXPECT_EQ(LanguageTranslater::CurrentLanguage(), DeviceLocale::ChineseSimplified);
    EXPECT_EQ(LanguageTranslater::Loc("play.nearmiss"), "擦肩而过");
}

TEST_F(LanguageTranslaterTest, ChoosingTheLanguageInForceStoresNothing) {
    Start(DeviceLocale::Japanese);
    int changes = 0;
    LanguageTranslater::OnChangedLang().Subscribe([&] { ++changes; });
    // Picking the language already in force does not count as a choice. With nothing stored, later
    // starts go on following the device.
    LanguageTranslater::SetLangByUser(DeviceLocale::Japanese);
    EXPECT_FALSE(LanguageTranslater::HasUserSetting());
    EXPECT_EQ(changes, 0);
}

TEST_F(LanguageTranslaterTest, ActiveChangeListenerRunsAtOnceAndOnEveryChange) {
    std::vector<std::string> heard;
    // The listener is called once on being added, which gives the English word, and once after the
    // change. It hears the Japanese word then, so the new language must be in force before
    // listeners are told.
    LanguageTranslater::AddActiveChangeListener(
        [&] { heard.push_back(LanguageTranslater::Loc("title.garage")); });
    LanguageTranslater::SetLangByUser(DeviceLocale::Japanese);
    EXPECT_EQ(heard, (std::vector<std::string>{"GARAGE", "ガレージ"}));
}

TEST_F(LanguageTranslaterTest, UnreadableTablesShowKeysAndSayWhy) {
    const auto dir = std::filesystem::temp_directory_path() / "zandor-loc-broken";
    std::filesystem::create_directories(dir);
    // The two files fail in different ways: this one breaks off after the colon and is not valid
    // JSON, while the Japanese one is valid but holds an array instead of an object.
    std::ofstream(dir / "en.json") << "{ \"title.garage\": ";
    std::ofstream(dir / "ja.json") << "[1, 2]";
    setenv("ZANDOR_LOCALIZATION_DATA_DIR", dir.c_str(), 1);
    // Placed before Start so that messages from reading the tables are captured.
    engine::LogCapture log;
    Start(DeviceLocale::Japanese);
    EXPECT_EQ(LanguageTranslater::Loc("title.garage"), "title.garage");
    EXPECT_TRUE(log.Contains("en.json", engine::LogType::Error));
    // Left set, the variable would send the following tests to this folder. The checks above are
    // EXPECTs, which carry on after a failure, so the clean-up is still reached.
    unsetenv("ZANDOR_LOCALIZATION_DATA_DIR");
    std::filesystem::remove_all(dir);
}

TEST_F(LanguageTranslaterTest, TranslationMissingInOneLanguageShowsEnglish) {
    const auto dir = std::filesystem::temp_directory_path() / "zandor-loc-partial";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "en.json") << R"({"a": "Apple", "b": "Bus"})";
    // Three cases in one table: "a" is a proper translation, "stray" has no English counterpart,
    // and "b" is a number instead of a text and so counts as missing.
    std::ofstream(dir / "ja.json") << R"({"a": "りんご", "stray": "x", "b": 5})";
    std::ofstream(dir / "zh-Hans.json") << R"({"a": "苹果", "b": "公交"})";
    setenv("ZANDOR_LOCALIZATION_DATA_DIR", dir.c_str(), 1);
    engine::LogCapture log;
    Start(DeviceLocale::Japanese);
    EXPECT_EQ(LanguageTranslater::Loc("a"), "りんご");
    EXPECT_EQ(LanguageTranslater::Loc("b"), "Bus");
    // The English table decides which keys exist, so a key found in Japanese alone is answered
    // with the key itself and a warning.
    EXPECT_EQ(LanguageTranslater::Loc("stray"), "stray");
    EXPECT_TRUE(log.Contains("stray", engine::LogType::Warning));
    unsetenv("ZANDOR_LOCALIZATION_DATA_DIR");
    std::filesystem::remove_all(dir);
}

TEST_F(LanguageTranslaterTest, TextWithAKeySpeaksAndWritesInTheLanguageInForce) {
    struct Case {
        int device;
        const engine::Font* font;
        const char* text;
    };
    engine::Runtime rt;
    // Installed once, ahead of the loop. The hooks go on working through the Reset that Start
    // makes in each round.
    LanguageTranslater::InstallTextHooks();
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    const Case cases[] = {
        {DeviceLocale::Japanese, engine::Font::Japanese(), "2. 離して止まる"},
        {DeviceLocale::ChineseSimplified, engine::Font::ChineseSimplified(), "2. 松开停车"},
        {DeviceLocale::English, engine::Font::Default(), "2. Release"},
    };
    for (const Case& c : cases) {
        Start(c.device);
        engine::GameObject* go = engine::GameObject::Create("ReleaseHint");
        go->transform()->SetParent(canvas->transform(), false);
        engine::RectTransform::Of(go);
        // The widget starts with the English words, so the Japanese and Chinese rounds show that
        // UpdateFont replaces the text along with the font.
        go->AddComponent<engine::Text>()->SetText("2. Release");
        auto* parts = go->AddComponent<Orvik::TextParts>();
        // The key has to be set before UpdateFont, which looks the text up by it.
        parts->languageKey = "common.operation2";
        parts->UpdateFont();
        EXPECT_EQ(parts->MyText()->font(), c.font) << c.device;
        EXPECT_EQ(parts->CurrentText(), c.text) << c.device;
    }
}

}  // namespace

namespace {

TEST_F(LanguageTranslaterTest, LanguageRowLightsTheLanguageInForceAndATapMakesItThePlayersChoice) {
    // The device language is set before the row is built, since Activate lights the button of the
    // language in force.
    Start(DeviceLocale::ChineseSimplified);
    engine::Runtime rt;
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    engine::GameObject* row = engine::GameObject::Create("Languages");
    row->transform()->SetParent(canvas->transform(), false);
    engine::RectTransform::Of(row);
    auto* list = row->AddComponent<Orvik::LanguageButtonList>();
    std::vector<Orvik::LanguageButton*> buttons;
    for (Orvik::LangType type :
         {Orvik::LangType::English, Orvik::LangType::Japanese, Orvik::LangType::ChineseSimplified}) {
        // Makes the button and its two parts alike, each with an Image and a size of 200 by 100.
        auto make = [&](const std::string& name, engine::Transform* parent) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->transform()->SetParent(parent, false);
            engine::RectTransform::Of(go)->SetSizeDelta({200, 100});
            go->AddComponent<engine::Image>();
            return go;
        };
        engine::GameObject* go = make("Lang" + std::to_string(static_cast<int>(type)), row->transform());
        // The buttons are 100 high and stand at least 120 apart, so they do not overlap and a tap
        // meets just one of them.
        engine::RectTransform::Of(go)->SetAnchoredPosition({0, -120.0f * static_cast<float>(type)});
        auto* face = make("Face", go->transform())->AddComponent<Orvik::ImageParts>();
        auto* shadow = make("Shadow", go->transform())->AddComponent<Orvik::ImageParts>();
        auto* b = go->AddComponent<Orvik::LanguageButton>();
        b->langType = type;
        b->buttonImage = face;
        b->shadowImage = shadow;
        b->useAniamtion = false;
        // Button and list know each other: the button reaches the list through this field, and the
        // list holds the button in buttonList. That link lets a tap on one button darken another.
        b->myList = list;
        b->activeColor = engine::Color(1, 0.8f, 0.3f, 1);
        b->deactiveColor = engine::Color(0.7f, 0.7f, 0.7f, 1);
        list->buttonList.emplace_back(b);
        buttons.push_back(b);
    }
    // Gives one flag per button in the order English, Japanese, Simplified Chinese, true where the
    // face has the active colour.
    auto lit = [&] {
        std::vector<bool> out;
        for (auto* b : buttons) out.push_back(b->buttonImage->MyColor() == b->activeColor);
        return out;
    };

    list->Activate();
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, true}));
    EXPECT_NEAR(buttons[2]->shadowImage->MyColor().r, 0.8f, 1e-5f) << "the shadow a little darker";

    // The object names end in the number of the language type, and 1 is Japanese. One frame is run
    // before the colours are read again.
    ASSERT_TRUE(engine::UiTouch::Tap("Lang1"));
    rt.RunFrames(1, 1.0 / 60.0);
    EXPECT_EQ(lit(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(LanguageTranslater::CurrentLanguage(), DeviceLocale::Japanese);
    // A tap has the same effect as a choice through SetLangByUser: the language changes at once
    // and is stored for later starts.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LangSettingByUser"), DeviceLocale::Japanese);
}

}  // namespace
