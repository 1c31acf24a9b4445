#pragma once
// One tab of the shop: its header, its page of cells in the table's order and the owned-of-total text.
// Buying spends banked coins only; the cell in use is marked, and using one is left to the kind of shop.

#include <vector>

#include "engine/core/Object.h"
#include "skins/shop/ShopTable.h"
#include "ui/parts/UiParts.h"

namespace engine {
class Texture;
}

namespace Orvik {
class ImageParts;
class Spawner;
class TextParts;
}  // namespace Orvik

namespace Orvik::Skin {

class SkinItem;

class ShopTab : public UiParts {
  public:
    ShopTab() = default;
    ShopTab(const ShopTab& other)
        : UiParts(other), myShopType(other.myShopType), shopNameText(other.shopNameText) {}

    void Init(ShopType type);
    void Light(bool lit);
    ShopType MyShopType() const { return myShopType; }

    ShopType myShopType = ShopType::Skin;
    engine::Ref<TextParts> shopNameText;

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void Awake() override;

  private:
    std::vector<UiParts*> partsList;
};

class Shop : public engine::MonoBehaviour {
  public:
    Shop() = default;
    Shop(const Shop& other);
    ~Shop() override = default;

    void PutItems();
    void UpdateUnlockedAmount();
    int GetUnlockedAmount() const;
    int GetMaxItemAmount() const;
    bool HasPurchasableItem() const;
    void OnSelect(int selectOrder);
    engine::Color GetColor(int order) const;
    // Spends the price; false, with nothing spent, when the banked coins do not cover it.
    bool Purchase(SkinItem* targetItem);
    void Purchased(int selectOrder);
    virtual void UseItem() {}
    engine::GameObject* GetSkinObj(int orderNumber) const;
    engine::Texture* GetTexture(int orderNumber) const;
    void Show();
    void Hide();
    int MaxItemCount() const { return static_cast<int>(itemList.size()); }

    SkinItem* CurrentSelectItem() const { return currentSelectItem.get(); }
    const std::vector<engine::Ref<SkinItem>>& Items() const { return itemList; }

    ShopType shopType = ShopType::Skin;
    engine::Ref<TextParts> collectedAmountText;
    std::shared_ptr<ShopTable> shopTable;
    engine::Ref<ImageParts> background;

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    SkinItem* ItemAt(int order) const;
    const SkinInfo* EntryOf(int order) const;

    engine::Ref<SkinItem> currentSelectItem;
    engine::Ref<ShopTab> shopTab;
    std::vector<engine::Ref<SkinItem>> itemList;
    engine::Ref<Spawner> itemSapwner;
    std::vector<SkinInfo> sortedEntries;
};

// The shop of car skins: using one puts it on the player's car.
class SkinShop : public Shop {
  public:
    SkinShop() = default;
    SkinShop(const SkinShop& other) : Shop(other) {}
    void UseItem() override;
};

}  // namespace Orvik::Skin
