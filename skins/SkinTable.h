#pragma once
// The skin catalogue: one table per group, each entry a car with one model per colour (index 0 is the
// base colour).

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "skins/GroupType.h"

namespace Orvik {

class CarSkin;

struct SkinInfo {
    int id = 0;
    std::string name;
    // One model template per colour; at least one.
    std::vector<engine::Ref<engine::GameObject>> skins;

    int ColorCount() const { return static_cast<int>(skins.size()); }
    // The model of that colour, clamped to the last one; none when the entry has no model.
    engine::GameObject* GetSkin(int colorId) const;
    // The CarSkin of that colour's model (clamped), or none.
    CarSkin* GetCarSkin(int colorId) const;
};

class SkinTable {
  public:
    GroupType groupType = GroupType::Skin;
    std::vector<SkinInfo> skinList;

    int SkinCount() const { return static_cast<int>(skinList.size()); }
    // The first entry with that id, or none.
    const SkinInfo* GetInfo(int id) const;
    // That entry's model for min(colorId, colours − 1), or none when no entry has the id.
    engine::GameObject* GetSkin(int id, int colorId) const;
};

}  // namespace Orvik
