#pragma once
// One colour of the selected skin in the garage: a round swatch over a darker shadow. An owned colour
// shows the car in it when tapped; a colour not owned is darkened and does not react.

#include <functional>

#include "ui/parts/ButtonParts.h"

namespace Orvik {

class ColorChangeButton : public ButtonParts {
  public:
    ColorChangeButton() = default;
    ColorChangeButton(const ColorChangeButton& other) : ButtonParts(other), shadow(other.shadow) {}

    void Prepare(int cId, Color color, bool canUse);
    void OnClick() override;
    int MyColorId() const { return colorId; }
    bool CanUse() const { return canUse; }

    // Scene value.
    engine::Ref<ImageParts> shadow;
    std::function<void(int)> onTapAction;

    void OnCloned(const engine::CloneMap& map) override;

  private:
    int colorId = 0;
    bool canUse = false;
};

}  // namespace Orvik
