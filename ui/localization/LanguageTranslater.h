#pragma once
// The game's texts in English, Japanese and Simplified Chinese, and the language in force: the player's
// choice (the plain preference "LangSettingByUser") once there is one, else the device's language when it
// is Japanese or Simplified Chinese, else English. Set up on first use; the tables are read from
// data/localization (en.json, ja.json, zh-Hans.json), or from $ZANDOR_LOCALIZATION_DATA_DIR.
//
//   LanguageTranslater::Loc("clear.pass", {"12"});   // "Level 12\nPassed!"
//   LanguageTranslater::Loc("no.such.key");           // "no.such.key"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "ui/localization/LangSet.h"

namespace engine {
class Font;
}

namespace Orvik {

class LanguageTranslater {
  public:
    static constexpr const char* LangSettingByUserKey = "LangSettingByUser";

    // The text of `id` in the language in force; with `param`, {0}, {1}... are filled in from it (a
    // placeholder without an argument stays as written). A key not in the table answers `id` itself.
    static std::string Loc(const std::string& id, const std::vector<std::string>& param = {});
    static int GetLang();
    // Stores the player's choice and makes it the language in force; the language already in force
    // stores nothing.
    static void SetLangByUser(int langSetting);
    static bool HasUserSetting();
    static int CurrentLanguage();
    // Called after the player changes the language.
    static engine::Event<>& OnChangedLang();
    // Adds `action` as a listener and calls it once at once.
    static engine::EventHandle AddActiveChangeListener(std::function<void()> action);
    static const std::map<std::string, LangSet>& LangMap();

    // The interface font for the language in force.
    static const engine::Font* CurrentFont();
    // Points the text widgets at Loc and CurrentFont, so texts with a key speak the language in force.
    static void InstallTextHooks();

    static std::string DataFolder();
    // Forgets the set-up and the listeners, so the next use reads the tables and decides the language
    // again (tests, and after the device language changes).
    static void Reset();

  private:
    static void SetUp();
};

}  // namespace Orvik
