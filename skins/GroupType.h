#pragma once
// A page of the garage list and the catalogue table behind it. Stored as its number: never renumber.

#include <cstdint>
#include <string>

namespace Orvik {

enum class GroupType : int32_t { Skin = 0, Skin2 = 1 };

// "Skin", "Skin2", or the number for a value outside the groups.
std::string GroupTypeName(GroupType type);

}  // namespace Orvik
