#pragma once
// The pictures of the settings column, drawn at run time in white so the icon's colour tints them: the
// gear of the settings button, a speaker with and without sound waves, and a phone shaking or struck
// through. Each is made once per process and shared.

#include <memory>

#include "engine/render/Sprite.h"

namespace Orvik {

class SettingsIconArt {
  public:
    static std::shared_ptr<engine::Sprite> Gear();
    static std::shared_ptr<engine::Sprite> SoundOn();
    static std::shared_ptr<engine::Sprite> SoundOff();
    static std::shared_ptr<engine::Sprite> VibrationOn();
    static std::shared_ptr<engine::Sprite> VibrationOff();
};

}  // namespace Orvik
