/*
 * Builds one shop tab's cells from its table and handles selecting and buying them. Awake finds
 * the spawner and the header and calls PutItems, which fills sortedEntries and itemList; the
 * counts, lookups and selection read these two lists. Selecting a locked cell leads to
 * ShopManager's dialog, and after payment Purchased unlocks the cell and comes back through
 * OnSelect to use it.
 */
#include "skins/shop/Shop.h"

#include <algorithm>

#include "course/pool/Spawner.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "player/core/PlayerModel.h"
#include "player/core/PlayerProvider.h"
#include "progress/MoneyManager.h"
#include "skins/shop/ShopManager.h"
#include "skins/shop/SkinItem.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/TextParts.h"

namespace Orvik::Skin {

void ShopTab::OnCloned(const engine::CloneMap& map) {
    UiParts::OnCloned(map);
    shopNameText = map.Map(shopNameText);
}

void ShopTab::Awake() {
    UiParts::Awake();
    partsList = GetComponentsInChildren<UiParts>(true);
}

// Shop::Awake calls this, perhaps before the tab's own Awake, so it must not rely on partsList.
void ShopTab::Init(ShopType type) {
    myShopType = type;
    if (TextParts* t = shopNameText.get()) t->UpdateText(ShopTypeName(type));
}

void ShopTab::Light(bool lit) {
    // Unlit is 1 - 0.2 = 0.8 in each channel, alpha included, so the tab turns both darker and
    // slightly transparent.
    const engine::Color c =
        lit ? engine::Color::white() : engine::Color::white() - engine::Color(0.2f, 0.2f, 0.2f, 0.2f);
    for (UiParts* p : partsList) p->ChangeColor(c);
}

Shop::Shop(const Shop& other)
    : engine::MonoBehaviour(other),
      shopType(other.shopType),
      collectedAmountText(other.collectedAmountText),
      shopTable(other.shopTable),
      background(other.background) {}

void Shop::OnCloned(const engine::CloneMap& map) {
    collectedAmountText = map.Map(collectedAmountText);
    background = map.Map(background);
}

void Shop::Awake() {
    itemSapwner = GetComponentInChildren<Spawner>(true);
    shopTab = GetComponentInChildren<ShopTab>(true);
    if (ShopTab* tab = shopTab.get()) tab->Init(shopType);
    PutItems();
}

void Shop::Start() {
    UpdateUnlockedAmount();
}

void Shop::PutItems() {
    itemList.clear();
    if (!shopTable) return;
    // A copy is sorted because clones share the table; entries with equal order keep their table
    // sequence.
    sortedEntries = shopTable->skinList;
    std::stable_sort(sortedEntries.begin(), sortedEntries.end(),
                     [](const SkinInfo& a, const SkinInfo& b) { return a.order < b.order; });
    Spawner* spawner = itemSapwner.get();
    // With no spawner there are no cells, yet the sorted entries still serve EntryOf and the
    // total.
    if (!spawner) return;
    for (const SkinInfo& entry : sortedEntries) {
        engine::Transform* t = spawner->Pop();
        auto* item = t ? t->gameObject()->GetComponent<SkinItem>() : nullptr;
        if (!item) continue;
        item->Initialize(entry, shopType);
        itemList.emplace_back(item);
    }
}

int Shop::GetUnlockedAmount() const {
    int n = 0;
    // Hidden cells are left out here and hidden entries in GetMaxItemAmount, so both halves of the
    // "owned/total" text count the same kind of entry.
    for (const auto& ref : itemList)
        if (SkinItem* item = ref.get(); item && !item->IsHide() && item->IsUnlocked()) ++n;
    return n;
}

int Shop::GetMaxItemAmount() const {
    int n = 0;
    for (const SkinInfo& e : sortedEntries) n += e.isHide ? 0 : 1;
    return n;
}

void Shop::UpdateUnlockedAmount() {
    if (TextParts* t = collectedAmountText.get())
        t->UpdateText(std::to_string(GetUnlockedAmount()) + "/" + std::to_string(GetMaxItemAmount()));
}

bool Shop::HasPurchasableItem() const {
    MoneyManager* money = MoneyManager::Instance();
    for (const auto& ref : itemList) {
        SkinItem* item = ref.get();
        if (item && !item->IsHide() && item->MySkinItemType() == SkinItemType::Coin && !item->IsUnlocked() &&
            item->Price() > 0 && money && money->IsEnoughMoney(item->Price()))
            return true;
    }
    return false;
}

// Takes a position in itemList, whereas EntryOf matches the order field. The two agree only if
// orders run 0, 1, 2 and so on without gaps or repeats and each entry got its cell.
SkinItem* Shop::ItemAt(int order) const {
    return order >= 0 && order < MaxItemCount() ? itemList[static_cast<size_t>(order)].get() : nullptr;
}

void Shop::OnSelect(int selectOrder) {
    SkinItem* item = ItemAt(selectOrder);
    if (!item) return;
    if (!item->IsUnlocked()) {
        if (ShopManager* shops = ShopManager::Instance()) shops->ShowDialog(item);
        return;
    }
    // Choosing the cell already in use does nothing, so UseItem is not run again for it.
    if (item == currentSelectItem.get()) return;
    if (SkinItem* current = currentSelectItem.get()) current->OnChange();
    currentSelectItem = item;
    item->OnSelect();
    UseItem();
}

// The pointer aims into sortedEntries and is good only until PutItems runs again.
const SkinInfo* Shop::EntryOf(int order) const {
    for (const SkinInfo& e : sortedEntries)
        if (e.order == order) return &e;
    return nullptr;
}

engine::Color Shop::GetColor(int order) const {
    const SkinInfo* e = EntryOf(std::clamp(order, 0, MaxItemCount()));
    return e ? e->myColor : engine::Color::white();
}

// Only takes the coins; the caller follows a true result with Purchased, which does the unlocking.
bool Shop::Purchase(SkinItem* targetItem) {
    MoneyManager* money = MoneyManager::Instance();
    if (!targetItem || targetItem->IsUnlocked() || !money) return false;
    return money->SpendMoney(targetItem->Price());
}

void Shop::Purchased(int selectOrder) {
    SkinItem* item = ItemAt(selectOrder);
    if (!item) return;
    // Unlocking has to come first: OnSelect would open the purchase dialog again for a locked
    // cell, and the count would miss this one.
    item->Unlock();
    UpdateUnlockedAmount();
    OnSelect(selectOrder);
}

engine::GameObject* Shop::GetSkinObj(int orderNumber) const {
    const SkinInfo* e = EntryOf(orderNumber);
    return e ? e->mySkin.get() : nullptr;
}

// Null also when the entry has no thumbnail.
engine::Texture* Shop::GetTexture(int orderNumber) const {
    const SkinInfo* e = EntryOf(orderNumber);
    return e && e->thumbnail ? e->thumbnail->texture().get() : nullptr;
}

void Shop::Show() {
    if (ImageParts* bg = background.get()) bg->Activate();
    if (ShopTab* tab = shopTab.get()) tab->Light(true);
}

void Shop::Hide() {
    if (ImageParts* bg = background.get()) bg->Deactivate();
    if (ShopTab* tab = shopTab.get()) tab->Light(false);
}

void SkinShop::UseItem() {
    if (auto* car = engine::GameObject::FindObjectOfType<PlayerProvider>())
        if (PlayerModel* model = car->GetPlayerModel()) model->ChangeModel();
}

}  // namespace Orvik::Skin
