#pragma once
// The tabbed shop: its shops by type, the tab switch, the purchase dialog and the refusal message, and
// the notice of a skin won by an achievement. Purchases spend banked coins only.

#include <map>

#include "engine/core/Object.h"
#include "framework/core/SingletonBehaviour.h"
#include "skins/shop/ShopTable.h"
#include "ui/panels/Panel.h"

namespace Orvik {
class Dialog;
}

namespace Orvik::Skin {

class PurchaseDialog;
class Shop;
class SkinItem;
class NewSkinNotifyDialog;

class ShopManager : public SingletonBehaviour<ShopManager> {
  public:
    static constexpr const char* kNotEnoughMessage = "Not enough star.";

    ShopManager() = default;
    ShopManager(const ShopManager& other)
        : SingletonBehaviour<ShopManager>(other), warningDialog(other.warningDialog) {}

    void ShowDialog(SkinItem* selectedItem);
    void OnTapPurchase();
    void OnTapCancel();
    void OnSelectItem(SkinItem* selectedItem);
    void OnTapTab(int shopNum);
    void SwitchShop(ShopType toShopType);
    void ShowShop();
    void ShowShop(ShopType sType);
    void HideShop(ShopType sType);
    bool HasShop(ShopType sType) const;
    Shop* GetShop(ShopType shopType) const;
    int GetTotalUnlockedAmount() const;
    int GetTotalItemAmount() const;
    bool HasPurchasableItem() const;
    engine::Color GetColor(ShopType targetShopType, int order) const;
    void ShowNewUnlockedItem();
    void UpdateNewUnlockedAchievementItem(SkinItem* target);

    bool CanPurchase() const { return canPurchase; }
    SkinItem* NewUnlockedAchievementItem() const { return newUnlockedAchievementItem.get(); }
    ShopType CurrentViewingShop() const { return currentViewingShop; }
    PurchaseDialog* Purchase() const { return purchaseDialog.get(); }

    engine::Ref<Dialog> warningDialog;

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    bool canPurchase = false;
    engine::Ref<SkinItem> newUnlockedAchievementItem;
    engine::Ref<PurchaseDialog> purchaseDialog;
    ShopType currentViewingShop = ShopType::Skin;
    engine::Ref<SkinItem> currentSelectItem;
    std::map<ShopType, engine::Ref<Shop>> shopDict;
};

// The panel that carries the new-skin notice; coming up opens its dialog.
class NewSkinNotifyPanel : public Panel {
  public:
    NewSkinNotifyPanel() { panelType = PanelType::NewSkinNotify; }
    void Activate() override;

  protected:
    void Awake() override;

  private:
    engine::Ref<NewSkinNotifyDialog> dialog;
};

}  // namespace Orvik::Skin
