/*
 * Finds cars by linear scan over the list and picks a model by clamped colour index, so an
 * out-of-range colour still yields a model and only an unknown id or an entry without models gives
 * null.
 */
#include "skins/SkinTable.h"

#include <algorithm>

#include "skins/CarSkin.h"

namespace Orvik {

engine::GameObject* SkinInfo::GetSkin(int colorId) const {
    // Must come before the clamp, whose upper bound would be -1 for an empty list. With three
    // models, colour 7 gives index 2 and colour -1 gives index 0.
    if (skins.empty()) return nullptr;
    const int last = static_cast<int>(skins.size()) - 1;
    return skins[static_cast<size_t>(std::clamp(colorId, 0, last))].get();
}

CarSkin* SkinInfo::GetCarSkin(int colorId) const {
    engine::GameObject* model = GetSkin(colorId);
    return model ? model->GetComponent<CarSkin>() : nullptr;
}

const SkinInfo* SkinTable::GetInfo(int id) const {
    for (const SkinInfo& info : skinList)
        if (info.id == id) return &info;
    return nullptr;
}

engine::GameObject* SkinTable::GetSkin(int id, int colorId) const {
    const SkinInfo* info = GetInfo(id);
    return info ? info->GetSkin(colorId) : nullptr;
}

}  // namespace Orvik
