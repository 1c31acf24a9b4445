#pragma once
// One block of the level gauge: a coloured block over its darker shadow, with a number on it.

#include "ui/parts/ImageParts.h"
#include "ui/parts/TextParts.h"

namespace Orvik {

class GaugeBlock : public UiParts {
  public:
    void UpdateText(const std::string& str);
    void ChangeColor(engine::Color color) override;
    void ChangeTextColor(engine::Color color);
    void ChangeShadowColor(engine::Color color);

    TextParts* BlockText() const { return blockText.get(); }
    void OnCloned(const engine::CloneMap& map) override;

    // Scene values.
    engine::Ref<ImageParts> blockImage;
    engine::Ref<ImageParts> shadowImage;

  protected:
    // Also takes the first text among its children.
    void Awake() override;

    engine::Ref<TextParts> blockText;
};

}  // namespace Orvik
