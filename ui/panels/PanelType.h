#pragma once
// The full-screen layers of the interface.

#include <cstdint>
#include <string>

namespace Orvik {

enum class PanelType : int32_t {
    Title = 0,
    Game = 1,
    Continue = 2,
    LevelClear = 3,
    Shop = 4,
    NewSkinNotify = 5
};

// The member's name ("Shop"); the number for a value outside the enumeration.
std::string ToString(PanelType type);

}  // namespace Orvik
