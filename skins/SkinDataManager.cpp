/*
 * Looks up skins in the catalogue tables and keeps the player's choice and colour ownership in
 * step with the encrypted preferences. Load reads the equipped skin first, since its id gives the
 * key of the colour record. Afterwards currentSkinSaveData follows the skin last loaded or given a
 * new colour, which need not be the equipped one. Ownership of a skin and of its colours is stored
 * under separate keys.
 */
#include "skins/SkinDataManager.h"

#include <algorithm>

#include "framework/core/GameStructure.h"
#include "services/storage/IOUtility.h"
#include "services/user/InGameItemLogger.h"

namespace Orvik {

using Prefs = HyperCasual::IOUtility::PlayerPrefs;

void SkinDataManager::Awake() {
    // An object that fails the instance check stops here and does not load.
    if (!CheckInstance()) return;
    SetParent(GameStructure::Type::Manager);
    Load();
}

// The group is not part of the key, so an id stands for one record across the groups.
std::string SkinDataManager::SaveDataKey(int skinId) {
    return std::string(SkinKey) + "_" + std::to_string(skinId);
}

std::string SkinDataManager::UnlockKey(GroupType type, const std::string& skinName) {
    return std::to_string(static_cast<int32_t>(type)) + "_" + skinName;
}

void SkinDataManager::Load() {
    // Already loaded: reading again would replace the records in memory.
    if (currentSkinData) return;
    currentSkinData = Prefs::LoadEncryptedObject<SkinData>(SkinKey);
    if (!currentSkinData) {
        // Must be set before the lines below, which take the skin id and the catalogue entry from
        // it.
        currentSkinData = SkinData{};
        Prefs::SaveEncryptedObject(SkinKey, *currentSkinData);
    }
    const std::string key = SaveDataKey(currentSkinData->skinId);
    if (auto stored = Prefs::LoadEncryptedObject<SkinSaveData>(key)) {
        currentSkinSaveData = std::move(stored);
        return;
    }
    // A skin the catalogue lost gets no record: nothing to build it from, and nothing is overwritten.
    const SkinInfo* info = GetCurrentSkinInfo();
    if (!info) return;
    currentSkinSaveData = SkinSaveData::Fresh(*info, IsDefaultUnlock(info->name));
    Prefs::SaveEncryptedObject(key, *currentSkinSaveData);
}

const SkinTable* SkinDataManager::GetTable(GroupType type) const {
    // Empty slots are skipped, and the first table of the group wins.
    for (const auto& table : skinTableList)
        if (table && table->groupType == type) return table.get();
    return nullptr;
}

const SkinInfo* SkinDataManager::GetInfo(GroupType type, int skinId) const {
    const SkinTable* table = GetTable(type);
    return table ? table->GetInfo(skinId) : nullptr;
}

const SkinInfo* SkinDataManager::GetCurrentSkinInfo() const {
    if (!currentSkinData) return nullptr;
    return GetInfo(currentSkinData->groupType, currentSkinData->skinId);
}

engine::GameObject* SkinDataManager::GetCurrentSkin() const {
    // The equipped colour is used only with the skin it was chosen for; the fallback below takes
    // colour 0.
    if (const SkinInfo* info = GetCurrentSkinInfo()) return info->GetSkin(currentSkinData->colorId);
    // The first table that has a skin supplies the fallback; with none at all the result is null.
    for (const auto& table : skinTableList)
        if (table && !table->skinList.empty()) {
            engine::Debug::LogWarning("skin " +
                                      std::to_string(currentSkinData ? currentSkinData->skinId : 0) +
                                      " is not in the catalogue; the car wears " + table->skinList[0].name);
            return table->skinList[0].GetSkin(0);
        }
    return nullptr;
}

// Checks neither ownership nor the catalogue, and leaves currentSkinSaveData as it was.
bool SkinDataManager::UpdateCurrentSkin(const SkinData& data) {
    if (currentSkinData && *currentSkinData == data) return false;
    currentSkinData = data;
    Prefs::SaveEncryptedObject(SkinKey, data);
    return true;
}

bool SkinDataManager::IsDefaultUnlock(const std::string& uniqueKey) {
    // Each entry is compared with a std::string, so the text is compared and not the pointers.
    return std::find(DefaultUnlockSkinKeys.begin(), DefaultUnlockSkinKeys.end(), uniqueKey) !=
           DefaultUnlockSkinKeys.end();
}

bool SkinDataManager::IsUnlocked(const std::string& key, const std::string& skinName) {
    // The default list counts only while nothing is stored under the key. It is searched by skin
    // name, not by the stored key.
    return Prefs::LoadEncryptedBool(key, IsDefaultUnlock(skinName));
}

bool SkinDataManager::Unlock(const std::string& key, const std::string& skinName) {
    // Tested first so that a skin already owned, by default or by purchase, is not logged again.
    if (IsUnlocked(key, skinName)) return false;
    Prefs::SaveEncryptedBool(key, true);
    HyperCasual::User::InGameItemLogger::Instance().GetSkin(key);
    return true;
}

// Makes the requested skin's record the current one, so HasLookingColor answers for that skin from
// then on. The key argument is not used; the record's key comes from the id.
std::optional<SkinSaveData> SkinDataManager::LoadSkinSaveData(GroupType type, int skinId, const std::string&,
                                                              const std::string& skinName) {
    const SkinInfo* info = GetInfo(type, skinId);
    if (!info) return std::nullopt;
    auto stored = Prefs::LoadEncryptedObject<SkinSaveData>(SaveDataKey(skinId));
    currentSkinSaveData = stored ? *stored : SkinSaveData::Fresh(*info, IsDefaultUnlock(skinName));
    return currentSkinSaveData;
}

// Changes a copy of the record and makes it current only after it is stored, so a refused unlock
// leaves currentSkinSaveData alone.
std::optional<SkinSaveData> SkinDataManager::UnlockNewColor(GroupType type, int skinId,
                                                            const std::string& skinName, int colorId) {
    if (colorId < 0) return std::nullopt;
    const std::string key = SaveDataKey(skinId);
    std::optional<SkinSaveData> record = Prefs::LoadEncryptedObject<SkinSaveData>(key);
    // The catalogue is needed only to build a first record; a stored one is used as it is.
    if (!record) {
        const SkinInfo* info = GetInfo(type, skinId);
        if (!info) return std::nullopt;
        record = SkinSaveData::Fresh(*info, IsDefaultUnlock(skinName));
    }
    // A record stored with fewer colours is extended with locked ones: two entries and colour 4
    // give five entries, with 2 and 3 locked.
    if (record->unlockList.size() < static_cast<size_t>(colorId) + 1)
        record->unlockList.resize(static_cast<size_t>(colorId) + 1, false);
    // Leaves before the save, so colour 0 of a fresh record, owned from the start, gives no result
    // and stores nothing.
    if (record->unlockList[static_cast<size_t>(colorId)]) return std::nullopt;
    record->unlockList[static_cast<size_t>(colorId)] = true;
    Prefs::SaveEncryptedObject(key, *record);
    HyperCasual::User::InGameItemLogger::Instance().GetItem(
        HyperCasual::User::InGameItemLogger::kSkin,
        "NewColor_" + std::to_string(skinId) + "_" + std::to_string(colorId), 1);
    currentSkinSaveData = record;
    return record;
}

// False as well while no record is loaded.
bool SkinDataManager::HasLookingColor() const {
    return currentSkinSaveData && currentSkinSaveData->HasLockedColor();
}

}  // namespace Orvik
