#pragma once
// Owns the skin catalogue and the player's skin records: the equipped skin ("Skin"), the colours owned of
// each skin ("Skin_<id>") and whether a skin is owned ("<group number>_<name>"), all in the encrypted
// preferences and each written as soon as it changes. The car asks it for the model to wear.
//
// A stored skin or colour the catalogue no longer has is never rewritten: lookups clamp the colour to the
// last one, and a skin missing from the catalogue shows the default car (see GetCurrentSkin).

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/SingletonBehaviour.h"
#include "skins/SkinData.h"
#include "skins/SkinTable.h"

namespace Orvik {

class SkinDataManager : public SingletonBehaviour<SkinDataManager> {
  public:
    static constexpr const char* SkinKey = "Skin";
    static constexpr std::array<const char*, 1> DefaultUnlockSkinKeys = {"DefaultCar"};

    SkinDataManager() = default;
    SkinDataManager(const SkinDataManager& other)
        : SingletonBehaviour<SkinDataManager>(other), skinTableList(other.skinTableList) {}

    // "Skin_3" for skin 3.
    static std::string SaveDataKey(int skinId);
    // "0_DefaultCar".
    static std::string UnlockKey(GroupType type, const std::string& skinName);

    // Reads the equipped skin and its colour record once (writing the defaults of a first start).
    void Load();
    const SkinData& CurrentSkinData() const { return currentSkinData.value(); }
    bool IsLoaded() const { return currentSkinData.has_value(); }
    const std::optional<SkinSaveData>& CurrentSkinSaveData() const { return currentSkinSaveData; }

    const SkinInfo* GetCurrentSkinInfo() const;
    // The equipped skin's model in the equipped colour (clamped to its last colour). A skin the catalogue
    // no longer has shows the first skin of the first table, the default car.
    engine::GameObject* GetCurrentSkin() const;
    const SkinInfo* GetInfo(GroupType type, int skinId) const;
    const SkinTable* GetTable(GroupType type) const;
    // False when `data` is what is equipped already; else equips and stores it.
    bool UpdateCurrentSkin(const SkinData& data);

    static bool IsDefaultUnlock(const std::string& uniqueKey);
    static bool IsUnlocked(const std::string& key, const std::string& skinName);
    // False when already owned; else stores ownership and reports the skin to the item log.
    static bool Unlock(const std::string& key, const std::string& skinName);

    // The stored record, or a fresh one (not stored); none when the skin is not in the catalogue.
    std::optional<SkinSaveData> LoadSkinSaveData(GroupType type, int skinId, const std::string& key,
                                                 const std::string& skinName);
    // Owns colour `colorId` of the skin; none when the skin is unknown or the colour is owned already.
    std::optional<SkinSaveData> UnlockNewColor(GroupType type, int skinId, const std::string& skinName,
                                               int colorId);
    bool HasLookingColor() const;

    // The catalogue, one table per group in group order (a scene value).
    std::vector<std::shared_ptr<SkinTable>> skinTableList;

  protected:
    void Awake() override;

  private:
    std::optional<SkinData> currentSkinData;
    std::optional<SkinSaveData> currentSkinSaveData;
};

}  // namespace Orvik
