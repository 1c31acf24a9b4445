/*
 * Turns a finished tap into a language change. OnClick runs the wired handlers first and then
 * ChangeMode, which stores the language and tells the row, and the row calls UpdateState back on
 * its buttons. The button therefore doesn't light itself up.
 */
#include "ui/localization/LanguageButton.h"

#include <algorithm>

#include "ui/localization/DeviceLocale.h"
#include "ui/localization/LanguageButtonList.h"
#include "ui/localization/LanguageTranslater.h"

namespace Orvik {

void LanguageButton::OnCloned(const engine::CloneMap& map) {
    ButtonParts::OnCloned(map);
    myList = map.Map(myList);
    shadowImage = map.Map(shadowImage);
}

void LanguageButton::OnClick() {
    ButtonParts::OnClick();
    ChangeMode();
}

int LanguageButton::LangType2SystemLanguage(LangType type) {
    switch (type) {
        case LangType::ChineseSimplified:
            return DeviceLocale::ChineseSimplified;
        case LangType::Japanese:
            return DeviceLocale::Japanese;
        default:
            return DeviceLocale::English;
    }
}

// The row is repainted even when SetLangByUser returns early because the language is already in
// force.
void LanguageButton::ChangeMode() {
    LanguageTranslater::SetLangByUser(LangType2SystemLanguage(langType));
    if (LanguageButtonList* list = myList.get()) list->OnChange(langType);
}

void LanguageButton::UpdateState(bool isActive) {
    const Color c = isActive ? activeColor : deactiveColor;
    ChangeColor(c);
    // Each channel drops by 0.2 but stops at 0, so 0.6 becomes 0.4 and 0.1 becomes 0; alpha is
    // kept.
    if (ImageParts* shadow = shadowImage.get()) {
        shadow->ChangeColor(
            Color(std::max(0.0f, c.r - 0.2f), std::max(0.0f, c.g - 0.2f), std::max(0.0f, c.b - 0.2f), c.a));
    }
}

}  // namespace Orvik
