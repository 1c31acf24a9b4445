/*
 * Turns a panel type into readable text for messages such as the switcher's error line.
 */
#include "ui/panels/PanelType.h"

namespace Orvik {

std::string ToString(PanelType type) {
    switch (type) {
        case PanelType::Title:
            return "Title";
        case PanelType::Game:
            return "Game";
        case PanelType::Continue:
            return "Continue";
        case PanelType::LevelClear:
            return "LevelClear";
        case PanelType::Shop:
            return "Shop";
        case PanelType::NewSkinNotify:
            return "NewSkinNotify";
    }
    // Reached only by values outside the enumeration, so 7 gives "7".
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace Orvik
