/*
 * Fills a shop cell from its table entry and keeps its owned flag in step with the encrypted
 * preferences. Initialize builds the storage key, reads the flag, then lets an achievement replace
 * the price with a gauge or unlock the cell. A later tap goes to ShopManager, which selects an
 * owned cell or opens the dialog for a locked one.
 */
#include "skins/shop/SkinItem.h"

#include <algorithm>

#include "services/storage/IOUtility.h"
#include "skins/shop/ShopManager.h"
#include "ui/gauges/GaugeParts.h"
#include "ui/parts/TextParts.h"

namespace Orvik::Skin {

using Prefs = HyperCasual::IOUtility::PlayerPrefs;

std::string ShopTypeName(ShopType type) {
    switch (type) {
        case ShopType::Skin:
            return "Skin";
        case ShopType::Skin2:
            return "Skin2";
    }
    // Reached by a value without a case above; it comes back as its decimal number.
    return std::to_string(static_cast<int32_t>(type));
}

void SkinItemInfo::OnCloned(const engine::CloneMap& map) {
    UiParts::OnCloned(map);
    icon = map.Map(icon);
    priceText = map.Map(priceText);
    gauge = map.Map(gauge);
}

void SkinItemInfo::ShowCoin(int price) {
    if (TextParts* t = priceText.get()) t->Show(std::to_string(price));
    if (ImageParts* i = icon.get()) i->Show();
    if (GaugeParts* g = gauge.get()) g->Hide();
}

void SkinItemInfo::ShowGauge(float fill) {
    if (TextParts* t = priceText.get()) t->Hide();
    if (ImageParts* i = icon.get()) i->Hide();
    if (GaugeParts* g = gauge.get()) {
        g->Show();
        g->UpdateFillAmount(fill);
    }
}

void SkinItemInfo::HideAll() {
    if (TextParts* t = priceText.get()) t->Hide();
    if (ImageParts* i = icon.get()) i->Hide();
    if (GaugeParts* g = gauge.get()) g->Hide();
}

void SkinItem::OnCloned(const engine::CloneMap& map) {
    ImageParts::OnCloned(map);
    thumbnail = map.Map(thumbnail);
    choiseIcon = map.Map(choiseIcon);
    itemInfo = map.Map(itemInfo);
}

void SkinItem::Awake() {
    ImageParts::Awake();
    // The copy constructor does not carry itemInfo over, so a cloned cell depends on this search
    // for its price area.
    itemInfo = GetComponentInChildren<SkinItemInfo>(true);
}

void SkinItem::Initialize(const SkinInfo& skinInfo, ShopType shopType) {
    // Only the address is kept, so the table entry must outlive the cell.
    mySkinInfo = &skinInfo;
    myShopType = shopType;
    // The shop's number in front keeps equal unique keys of two shops apart; renumbering ShopType
    // would lose touch with what is already saved.
    myKey = std::to_string(static_cast<int32_t>(shopType)) + "_" + skinInfo.uniqueKey;
    if (skinInfo.isHide) {
        // Hidden entries never count as owned: their stored state is not read.
        isUnlocked = false;
        gameObject()->SetActive(false);
        return;
    }
    if (SkinItemInfo* info = itemInfo.get()) info->ShowCoin(skinInfo.price);
    if (ImageParts* t = thumbnail.get()) t->ChangeImage(skinInfo.thumbnail);
    if (ImageParts* mark = choiseIcon.get()) mark->Hide();
    inUse = false;
    // The stored flag must be read before the achievement is looked at, because SetAchievement
    // compares against it. The final restyle is still needed: an owned cell whose achievement is
    // unfinished has just been given a gauge.
    SetState();
    if (skinInfo.achievement) SetAchievement(*skinInfo.achievement);
    if (isUnlocked) UpdateUnlockStyle();
}

void SkinItem::SetState() {
    // Compares the bare unique key, without the shop's number, so "DefaultCar" is a default in
    // either shop.
    const bool byDefault = std::find(DefaultUnlockSkinKeys.begin(), DefaultUnlockSkinKeys.end(),
                                     mySkinInfo ? mySkinInfo->uniqueKey : "") != DefaultUnlockSkinKeys.end();
    isUnlocked = Prefs::LoadEncryptedBool(myKey, byDefault);
}

void SkinItem::SetAchievement(const Achievement& a) {
    // Asked before Unlock sets the flag; afterwards the unlock would no longer look new.
    if (a.IsUnlocked() && !isUnlocked)
        if (ShopManager* shops = ShopManager::Instance()) shops->UpdateNewUnlockedAchievementItem(this);
    if (a.IsUnlocked()) {
        Unlock();
        return;
    }
    // The gauge shows what is left: a ratio of 0.25 fills it to 0.75.
    if (SkinItemInfo* info = itemInfo.get()) info->ShowGauge(1 - a.GetRatio());
}

void SkinItem::Unlock() {
    if (isUnlocked) return;
    isUnlocked = true;
    Prefs::SaveEncryptedBool(myKey, true);
    UpdateUnlockStyle();
}

void SkinItem::UpdateUnlockStyle() {
    if (SkinItemInfo* info = itemInfo.get()) info->HideAll();
}

void SkinItem::OnSelect() {
    inUse = true;
    if (ImageParts* mark = choiseIcon.get()) mark->Show();
}

void SkinItem::OnChange() {
    inUse = false;
    if (ImageParts* mark = choiseIcon.get()) mark->Hide();
}

void SkinItem::OnPointerClick(engine::PointerEventData&) {
    // The callback holds a bare pointer to this cell, which must still exist when it runs.
    ChangeScale(Vector3(1.1f, 1.1f, 1.1f), 0.1f, [this] { OnTap(); });
}

void SkinItem::OnTap() {
    ShopManager* shops = ShopManager::Instance();
    if (!shops) return;
    if (isUnlocked)
        shops->OnSelectItem(this);
    else
        shops->ShowDialog(this);
}

}  // namespace Orvik::Skin
