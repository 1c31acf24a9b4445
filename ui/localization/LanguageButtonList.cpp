/*
 * Keeps the lit button in step with the language in force. It repaints when the row is activated
 * and when a button reports a tap through OnChange; it does not listen to the language event.
 */
#include "ui/localization/LanguageButtonList.h"

#include "ui/localization/DeviceLocale.h"
#include "ui/localization/LanguageButton.h"
#include "ui/localization/LanguageTranslater.h"

namespace Orvik {

void LanguageButtonList::OnCloned(const engine::CloneMap& map) {
    UiParts::OnCloned(map);
    for (auto& b : buttonList) b = map.Map(b);
}

void LanguageButtonList::OnActivate() {
    UiParts::OnActivate();
    OnChange(SystemLanguage2LangType(LanguageTranslater::CurrentLanguage()));
}

LangType LanguageButtonList::SystemLanguage2LangType(int lang) {
    if (lang == DeviceLocale::ChineseSimplified) return LangType::ChineseSimplified;
    if (lang == DeviceLocale::Japanese) return LangType::Japanese;
    return LangType::English;
}

// Buttons are matched by langType, not by position, so their order in the list doesn't matter;
// empty references are passed over.
void LanguageButtonList::OnChange(LangType type) {
    for (auto& ref : buttonList)
        if (LanguageButton* b = ref.get()) b->UpdateState(b->langType == type);
}

}  // namespace Orvik
