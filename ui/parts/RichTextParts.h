#pragma once
// A widget showing a rich-text label (colour tags in its string).

#include "engine/ui/RichText.h"
#include "ui/parts/BaseTextParts.h"

namespace Orvik {

class RichTextParts : public BaseTextParts {
  public:
    engine::RichText* MyText() const { return text.get(); }

    void UpdateText(const std::string& newText) override;
    Color TextColor() const override;
    void Show() override;
    void Show(const std::string& newText);
    void Hide() override;

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
    void SetTextColor(Color color) override;

    engine::Ref<engine::RichText> text;
};

}  // namespace Orvik
