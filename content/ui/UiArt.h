#pragma once
// The interface's pictures, drawn at run time: rounded panels with a soft shadow, pills for bars and
// buttons, circles, rings and a few simple icons. Each is made once per process and shared. White
// shapes take the colour of the image that shows them; the shadows stay dark.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace content {

class UiArt {
  public:
    // A white rounded rectangle over a soft drop shadow, for nine slicing with PanelBorder().
    static std::shared_ptr<engine::Sprite> RoundedPanel();
    static engine::Vector4 PanelBorder();
    // A white capsule (round ends) for bars and buttons, for nine slicing with PillBorder(); give it a
    // pixels-per-unit multiplier of PillUnitsFor(height) so its ends stay round.
    static std::shared_ptr<engine::Sprite> Pill();
    static engine::Vector4 PillBorder();
    static float PillUnitsFor(float height);
    static std::shared_ptr<engine::Sprite> Circle();
    // A white ring (the count-down), a sixth of its radius thick.
    static std::shared_ptr<engine::Sprite> Ring();
    // A gold coin.
    static std::shared_ptr<engine::Sprite> Coin();
    // A fingertip touching the screen, with a ripple.
    static std::shared_ptr<engine::Sprite> Tap();
};

}  // namespace content
