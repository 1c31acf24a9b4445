#pragma once
// One button of the language row: a tap makes its language the player's choice and lights it up among
// its row.

#include "engine/core/Object.h"
#include "ui/localization/LangType.h"
#include "ui/parts/ButtonParts.h"

namespace Orvik {

class LanguageButtonList;

class LanguageButton : public ButtonParts {
  public:
    void OnClick() override;
    void ChangeMode();
    // The face in the active or inactive colour, its shadow a little darker.
    void UpdateState(bool isActive);
    static int LangType2SystemLanguage(LangType type);

    void OnCloned(const engine::CloneMap& map) override;

    // Scene values.
    LangType langType = LangType::English;
    Color activeColor = Color::white();
    Color deactiveColor = Color(0.6f, 0.6f, 0.6f, 1);
    engine::Ref<LanguageButtonList> myList;
    engine::Ref<ImageParts> shadowImage;
};

}  // namespace Orvik
