#pragma once
// The sound-effect switch on the title's settings column: remembers the player's choice in the encrypted
// preference "SE" (on by default) and puts it into Config, which the sound manager obeys.

#include <memory>

#include "engine/render/Sprite.h"
#include "ui/parts/IconParts.h"

namespace Orvik {

class SeIcon : public IconParts {
  public:
    static constexpr const char* key = "SE";

    void OnClick() override;
    // Flips the switch, stores it at once and shows it.
    void ChangeMode();
    void UpdateState(bool isActive);
    void OnActivate() override;

    // Scene values.
    std::shared_ptr<engine::Sprite> enableState, disableState;
    Color activeColor = Color::white();
    Color deactiveColor = Color(1, 1, 1, 0.5f);
};

}  // namespace Orvik
