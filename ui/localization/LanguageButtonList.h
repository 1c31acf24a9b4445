#pragma once
// The row of language buttons: the button of the language in force is lit, the others dimmed.

#include <vector>

#include "ui/localization/LangType.h"
#include "ui/parts/UiParts.h"

namespace Orvik {

class LanguageButton;

class LanguageButtonList : public UiParts {
  public:
    void OnActivate() override;
    void OnChange(LangType type);
    static LangType SystemLanguage2LangType(int lang);

    void OnCloned(const engine::CloneMap& map) override;

    // Scene value.
    std::vector<engine::Ref<LanguageButton>> buttonList;
};

}  // namespace Orvik
