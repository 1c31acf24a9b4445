#pragma once
// A widget showing an interface text: localised from its key when it is made, in the font of the
// language in force, shown and hidden by switching the text.

#include "engine/ui/Text.h"
#include "ui/parts/BaseTextParts.h"

namespace Orvik {

class TextParts : public BaseTextParts {
  public:
    engine::Text* MyText() const { return text.get(); }
    const std::string& CurrentText() const;

    void UpdateText(const std::string& newText) override;
    Color TextColor() const override;
    void Show() override;
    void Show(const std::string& newText);
    void Hide() override;
    // Picks the font of the language in force again and localises the key again.
    void UpdateFont();
    // Nothing when the font is missing or already in use.
    void UpdateFont(const engine::Font* newFont);

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
    void SetTextColor(Color color) override;

    engine::Ref<engine::Text> text;
};

}  // namespace Orvik
