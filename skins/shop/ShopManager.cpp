/*
 * Routes taps between the shops, the purchase dialog and the new-skin panel. Awake indexes the
 * child shops by type; tab changes, totals and colours then go through shopDict. ShowDialog stores
 * the item and whether it is affordable, and OnTapPurchase acts on those two, so it depends on
 * ShowDialog having run. For a won skin UpdateNewUnlockedAchievementItem must come before
 * ShowNewUnlockedItem, whose panel opens a dialog that reads the stored item.
 */
#include "skins/shop/ShopManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "progress/MoneyManager.h"
#include "skins/shop/PurchaseDialog.h"
#include "skins/shop/Shop.h"
#include "skins/shop/SkinItem.h"
#include "ui/panels/PanelSwitcher.h"
#include "ui/parts/Dialog.h"

namespace Orvik::Skin {

void ShopManager::OnCloned(const engine::CloneMap& map) {
    warningDialog = map.Map(warningDialog);
}

void ShopManager::Awake() {
    // When CheckInstance refuses this object, it indexes no shops and looks up no dialog.
    if (!CheckInstance()) return;
    std::vector<Shop*> shops = GetComponentsInChildren<Shop>(true);
    std::stable_sort(shops.begin(), shops.end(), [](Shop* a, Shop* b) { return a->shopType < b->shopType; });
    // If two shops share a type, the one found later replaces the earlier; the stable sort keeps
    // them in the order found.
    for (Shop* shop : shops) shopDict[shop->shopType] = shop;
    currentViewingShop = ShopType::Skin;
    purchaseDialog = GetComponentInChildren<PurchaseDialog>(true);
}

void ShopManager::Start() {
    ShowShop();
}

// Logs an error when the type is missing or its shop is gone, whereas GetShop just returns null.
// The single-shop ShowShop and HideShop rely on this check before they dereference.
bool ShopManager::HasShop(ShopType sType) const {
    auto it = shopDict.find(sType);
    if (it == shopDict.end() || !it->second) {
        engine::Debug::LogError("error. shop switcher hasn't " + ShopTypeName(sType) + " shop.");
        return false;
    }
    return true;
}

Shop* ShopManager::GetShop(ShopType shopType) const {
    auto it = shopDict.find(shopType);
    return it == shopDict.end() ? nullptr : it->second.get();
}

void ShopManager::ShowShop() {
    for (const auto& [type, shop] : shopDict)
        if (Shop* s = shop.get()) type == currentViewingShop ? s->Show() : s->Hide();
}

void ShopManager::ShowShop(ShopType sType) {
    if (HasShop(sType)) GetShop(sType)->Show();
}

void ShopManager::HideShop(ShopType sType) {
    if (HasShop(sType)) GetShop(sType)->Hide();
}

void ShopManager::OnTapTab(int shopNum) {
    SwitchShop(static_cast<ShopType>(std::clamp(shopNum, 0, 2)));
}

void ShopManager::SwitchShop(ShopType to) {
    // The target is checked before the current tab is hidden, so a missing shop leaves the view as
    // it was.
    if (to == currentViewingShop || !HasShop(to)) return;
    HideShop(currentViewingShop);
    ShowShop(to);
    // Changed last, since HideShop above still needs the old value.
    currentViewingShop = to;
}

void ShopManager::ShowDialog(SkinItem* item) {
    currentSelectItem = item;
    MoneyManager* money = MoneyManager::Instance();
    // A snapshot taken when the dialog opens; Shop::Purchase can still refuse when the coins are
    // to be spent.
    canPurchase = item && !item->IsUnlocked() && money && money->IsEnoughMoney(item->Price());
    if (PurchaseDialog* dialog = purchaseDialog.get(); dialog && item) dialog->Show(*item);
}

void ShopManager::OnTapPurchase() {
    SkinItem* item = currentSelectItem.get();
    if (!canPurchase) {
        if (Dialog* warning = warningDialog.get()) warning->Show(kNotEnoughMessage);
    } else if (item) {
        Shop* shop = GetShop(item->MyShopType());
        if (shop && shop->Purchase(item))
            shop->Purchased(item->Order());
        else if (Dialog* warning = warningDialog.get())
            warning->Show(kNotEnoughMessage);
    }
    // Closes the dialog whichever way the tap ended.
    if (PurchaseDialog* dialog = purchaseDialog.get()) dialog->Hide();
}

void ShopManager::OnTapCancel() {
    if (PurchaseDialog* dialog = purchaseDialog.get()) dialog->Hide();
}

// Goes through the shop's OnSelect, so a locked item opens the purchase dialog instead of being
// used.
void ShopManager::OnSelectItem(SkinItem* item) {
    if (!item) return;
    if (Shop* shop = GetShop(item->MyShopType())) shop->OnSelect(item->Order());
}

int ShopManager::GetTotalUnlockedAmount() const {
    int n = 0;
    for (const auto& [type, shop] : shopDict)
        if (Shop* s = shop.get()) n += s->GetUnlockedAmount();
    return n;
}

int ShopManager::GetTotalItemAmount() const {
    int n = 0;
    for (const auto& [type, shop] : shopDict)
        if (Shop* s = shop.get()) n += s->GetMaxItemAmount();
    return n;
}

bool ShopManager::HasPurchasableItem() const {
    for (const auto& [type, shop] : shopDict)
        if (Shop* s = shop.get(); s && s->HasPurchasableItem()) return true;
    return false;
}

engine::Color ShopManager::GetColor(ShopType targetShopType, int order) const {
    Shop* shop = GetShop(targetShopType);
    return shop ? shop->GetColor(order) : engine::Color::white();
}

void ShopManager::UpdateNewUnlockedAchievementItem(SkinItem* target) {
    newUnlockedAchievementItem = target;
}

void ShopManager::ShowNewUnlockedItem() {
    // Without a stored item the panel would come up with nothing to announce.
    if (!newUnlockedAchievementItem) return;
    if (PanelSwitcher* switcher = PanelSwitcher::Instance()) switcher->ShowEvent(PanelType::NewSkinNotify);
}

void NewSkinNotifyPanel::Awake() {
    Panel::Awake();
    dialog = GetComponentInChildren<NewSkinNotifyDialog>(true);
}

void NewSkinNotifyPanel::Activate() {
    Panel::Activate();
    if (NewSkinNotifyDialog* d = dialog.get()) d->Show();
}

}  // namespace Orvik::Skin
