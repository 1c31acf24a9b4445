/*
 * Holds the loaded texts, the language in force and the change event in one shared state, which is
 * filled lazily. Looking up a text, a font or the current language first runs SetUp, which picks
 * the language through GetLang and then merges the three tables into one map. SetLangByUser is the
 * path for a change: it saves the choice, decides the language again and then tells the listeners.
 * Subscribing to the event and asking GetLang load no tables.
 */
#include "ui/localization/LanguageTranslater.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/ui/Font.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/localization/DeviceLocale.h"
#include "ui/localization/TextTable.h"
#include "ui/parts/BaseTextParts.h"

#ifndef ZANDOR_DEFAULT_LOCALIZATION_DATA_DIR
#define ZANDOR_DEFAULT_LOCALIZATION_DATA_DIR "data/localization"
#endif

namespace Orvik {
namespace {

struct State {
    bool ready = false;
    int currentLanguage = DeviceLocale::English;
    std::map<std::string, LangSet> langMap;
    engine::Event<> onChangedLang;
};

// The state is built on the first call, so code that runs during static initialisation can use it
// too.
State& S() {
    static State state;
    return state;
}

// Key and text pairs of one language's file, in file order; nothing (logged) when unreadable.
std::optional<TextTable> ReadTable(const std::string& fileName) {
    const std::string path = LanguageTranslater::DataFolder() + "/" + fileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Debug::LogError("error. can't read text table " + path);
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ParseTextTable(buffer.str(), path);
}

// English decides which keys exist; a text missing in another language shows the English one.
void Fill(std::map<std::string, LangSet>& map) {
    // Without the English table the map stays empty and Loc answers each key with the key itself.
    const std::optional<TextTable> english = ReadTable("en.json");
    if (!english) return;
    for (const auto& [key, text] : *english) map[key] = LangSet{text, text, text};
    auto other = [&](const char* file, std::string LangSet::*field) {
        const std::optional<TextTable> table = ReadTable(file);
        if (!table) return;
        for (const auto& [key, text] : *table) {
            auto it = map.find(key);
            if (it == map.end()) {
                engine::Debug::LogWarning(std::string("text table ") + file + ": \"" + key +
                                          "\" has no English text; skipped");
                continue;
            }
            // An empty text in the file counts as a translation: it replaces the English one and
            // shows as nothing.
            it->second.*field = text;
        }
    };
    other("ja.json", &LangSet::Japanese);
    other("zh-Hans.json", &LangSet::Chinese);
}

}  // namespace

std::string LanguageTranslater::DataFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("ZANDOR_LOCALIZATION_DATA_DIR"); env && env[0]) return env;
    return ZANDOR_DEFAULT_LOCALIZATION_DATA_DIR;
}

void LanguageTranslater::SetUp() {
    State& s = S();
    if (s.ready) return;
    // Marked before the load, so a table that can't be read is logged once and not tried again
    // until Reset.
    s.ready = true;
    s.langMap.clear();
    s.currentLanguage = GetLang();
    Fill(s.langMap);
}

// The saved preference survives this, so a player's choice is found again at the next SetUp.
void LanguageTranslater::Reset() {
    State& s = S();
    s.ready = false;
    s.langMap.clear();
    s.onChangedLang.Clear();
    s.currentLanguage = DeviceLocale::English;
}

std::string LanguageTranslater::Loc(const std::string& id, const std::vector<std::string>& param) {
    SetUp();
    const State& s = S();
    const auto it = s.langMap.find(id);
    if (it == s.langMap.end()) return id;
    const std::string& text = s.currentLanguage == DeviceLocale::Japanese            ? it->second.Japanese
                              : s.currentLanguage == DeviceLocale::ChineseSimplified ? it->second.Chinese
                                                                                     : it->second.English;
    return param.empty() ? text : FormatText(text, param);
}

// The saved number comes back as stored, while a device language is narrowed to the supported
// ones: French (14) becomes English (10).
int LanguageTranslater::GetLang() {
    if (HasUserSetting()) return engine::PlayerPrefs::GetInt(LangSettingByUserKey, DeviceLocale::English);
    const int device = DeviceLocale::Language();
    if (device == DeviceLocale::Japanese || device == DeviceLocale::ChineseSimplified) return device;
    return DeviceLocale::English;
}

void LanguageTranslater::SetLangByUser(int langSetting) {
    // The comparison below needs the decided language, not the initial English. On a Japanese
    // device, picking English compares 10 with 22 and is stored; without the set-up it would look
    // unchanged.
    SetUp();
    State& s = S();
    if (langSetting == s.currentLanguage) return;
    engine::PlayerPrefs::SetInt(LangSettingByUserKey, langSetting);
    engine::PlayerPrefs::Save();
    // Must follow SetInt, since GetLang reads the preference back, and precede the event, so
    // listeners that call Loc already get the new language.
    s.currentLanguage = GetLang();
    if (s.onChangedLang.HasSubscribers()) s.onChangedLang();
}

bool LanguageTranslater::HasUserSetting() {
    return engine::PlayerPrefs::HasKey(LangSettingByUserKey);
}

int LanguageTranslater::CurrentLanguage() {
    SetUp();
    return S().currentLanguage;
}

engine::Event<>& LanguageTranslater::OnChangedLang() {
    return S().onChangedLang;
}

engine::EventHandle LanguageTranslater::AddActiveChangeListener(std::function<void()> action) {
    const engine::EventHandle handle = S().onChangedLang.Subscribe(action);
    // The check is needed because calling an empty std::function throws.
    if (action) action();
    return handle;
}

const std::map<std::string, LangSet>& LanguageTranslater::LangMap() {
    SetUp();
    return S().langMap;
}

const engine::Font* LanguageTranslater::CurrentFont() {
    switch (CurrentLanguage()) {
        case DeviceLocale::Japanese:
            return engine::Font::Japanese();
        case DeviceLocale::ChineseSimplified:
            return engine::Font::ChineseSimplified();
        default:
            return engine::Font::Default();
    }
}

// Both hooks ask for the language at each call, so they need no reinstalling after a change.
void LanguageTranslater::InstallTextHooks() {
    BaseTextParts::Localize = [](const std::string& key) { return Loc(key); };
    BaseTextParts::CurrentFont = [] { return CurrentFont(); };
}

}  // namespace Orvik
