#pragma once
// The vibration switch on the title's settings column: the encrypted preference "Vibration" (on by
// default) goes into Config, which the vibration service obeys, and into the kit's vibration manager.

#include <memory>

#include "engine/render/Sprite.h"
#include "ui/parts/IconParts.h"

namespace Orvik {

class VibrationIcon : public IconParts {
  public:
    static constexpr const char* key = "Vibration";

    void OnClick() override;
    // Flips the switch, stores it at once and shows it.
    void ChangeMode();
    void UpdateState(bool isActive);
    // Only marks itself up: no effects of coming up.
    void OnActivate() override;

    // Scene values.
    std::shared_ptr<engine::Sprite> enableState, disableState;
    Color activeColor = Color::white();
    Color deactiveColor = Color(1, 1, 1, 0.5f);

  private:
    void Apply(bool on);
};

}  // namespace Orvik
