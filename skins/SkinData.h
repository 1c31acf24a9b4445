#pragma once
// The stored skin records: which skin and colour the car wears, and which colours of a skin are owned.
// Both are kept as their JSON in the encrypted preferences.

#include <string>
#include <string_view>
#include <vector>

#include "skins/GroupType.h"

namespace Orvik {

struct SkinInfo;

struct SkinData {
    GroupType groupType = GroupType::Skin;
    int skinId = 0;
    int colorId = 0;

    friend bool operator==(const SkinData&, const SkinData&) = default;
};

struct SkinSaveData {
    int skinId = 0;
    // One per colour, true = owned.
    std::vector<bool> unlockList;

    // A fresh record: colour 0 owned, or every colour when the skin is owned in full from the start.
    static SkinSaveData Fresh(const SkinInfo& info, bool allOwned);
    bool IsOwned(int colorId) const;
    bool HasLockedColor() const;
    bool OwnsAnyColor() const;
};

std::string ToJson(const SkinData& data);
bool FromJson(std::string_view json, SkinData& data);
std::string ToJson(const SkinSaveData& data);
bool FromJson(std::string_view json, SkinSaveData& data);

}  // namespace Orvik
