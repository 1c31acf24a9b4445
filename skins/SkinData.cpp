/*
 * Builds, queries and converts the stored skin records. Reading is lenient: a field that is
 * missing or of the wrong kind keeps the value the record already had, and only text that is not a
 * JSON object is refused. Colour ids are indexes into unlockList, so its order and length carry
 * meaning.
 */
#include "skins/SkinData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/json/BoundedJson.h"
#include "skins/SkinTable.h"

namespace Orvik {

using ordered_json = nlohmann::ordered_json;

namespace {

// T may be int or an enum such as GroupType; the number is cast without checking that the enum
// names it.
template <class T>
void ReadInt(const ordered_json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it != j.end() && it->is_number_integer()) out = static_cast<T>(it->get<int>());
}

}  // namespace

std::string GroupTypeName(GroupType type) {
    switch (type) {
        case GroupType::Skin:
            return "Skin";
        case GroupType::Skin2:
            return "Skin2";
    }
    // Reached by a number outside the enum: 5 gives "5".
    return std::to_string(static_cast<int32_t>(type));
}

// Three colours with allOwned false give true, false, false.
SkinSaveData SkinSaveData::Fresh(const SkinInfo& info, bool allOwned) {
    SkinSaveData data;
    data.skinId = info.id;
    // At least one entry even for a skin with no colours, because the next line writes index 0.
    data.unlockList.assign(static_cast<size_t>(std::max(info.ColorCount(), 1)), allOwned);
    data.unlockList[0] = true;
    return data;
}

bool SkinSaveData::IsOwned(int colorId) const {
    // The range is tested before the index is used; a colour outside the list counts as not owned.
    return colorId >= 0 && colorId < static_cast<int>(unlockList.size()) && unlockList[colorId];
}

// An empty list has no locked colour and no owned one, so this and OwnsAnyColor both answer false.
bool SkinSaveData::HasLockedColor() const {
    for (bool owned : unlockList)
        if (!owned) return true;
    return false;
}

bool SkinSaveData::OwnsAnyColor() const {
    for (bool owned : unlockList)
        if (owned) return true;
    return false;
}

std::string ToJson(const SkinData& d) {
    ordered_json j;
    // Stored as a number, which is why the enum values must stay fixed.
    j["groupType"] = static_cast<int32_t>(d.groupType);
    j["skinId"] = d.skinId;
    j["colorId"] = d.colorId;
    return j.dump();
}

bool FromJson(std::string_view json, SkinData& d) {
    const ordered_json j = platform::json::ParseBounded<ordered_json>(json);
    if (!j.is_object()) return false;
    ReadInt(j, "groupType", d.groupType);
    ReadInt(j, "skinId", d.skinId);
    ReadInt(j, "colorId", d.colorId);
    return true;
}

std::string ToJson(const SkinSaveData& d) {
    ordered_json j;
    j["skinId"] = d.skinId;
    ordered_json list = ordered_json::array();
    for (bool owned : d.unlockList) list.push_back(owned);
    j["unlockList"] = list;
    return j.dump();
}

bool FromJson(std::string_view json, SkinSaveData& d) {
    const ordered_json j = platform::json::ParseBounded<ordered_json>(json);
    if (!j.is_object()) return false;
    ReadInt(j, "skinId", d.skinId);
    if (auto it = j.find("unlockList"); it != j.end() && it->is_array()) {
        // The stored list replaces the old one instead of extending it.
        d.unlockList.clear();
        // An entry that is not a boolean becomes false rather than being skipped, so later colours
        // keep their index: [true, 1, true] reads as true, false, true.
        for (const ordered_json& v : *it) d.unlockList.push_back(v.is_boolean() && v.get<bool>());
    }
    return true;
}

}  // namespace Orvik
