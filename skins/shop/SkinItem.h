#pragma once
// A cell of the tabbed shop: its picture, its price or achievement progress, and the "in use" mark.
// Owned cells are used when tapped; locked ones open the purchase dialog.

#include <array>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "skins/shop/ShopTable.h"
#include "ui/parts/ImageParts.h"

namespace Orvik {
class GaugeParts;
class TextParts;
}  // namespace Orvik

namespace Orvik::Skin {

// The price area of a cell: the coin icon and price, or the achievement gauge.
class SkinItemInfo : public UiParts {
  public:
    SkinItemInfo() = default;
    SkinItemInfo(const SkinItemInfo& other)
        : UiParts(other), icon(other.icon), priceText(other.priceText), gauge(other.gauge) {}

    void ShowCoin(int price);
    void ShowGauge(float fill);
    void HideAll();

    engine::Ref<ImageParts> icon;
    engine::Ref<TextParts> priceText;
    engine::Ref<GaugeParts> gauge;

    void OnCloned(const engine::CloneMap& map) override;
};

class SkinItem : public ImageParts, public engine::IPointerClickHandler {
  public:
    static constexpr std::array<const char*, 1> DefaultUnlockSkinKeys = {"DefaultCar"};

    SkinItem() = default;
    SkinItem(const SkinItem& other)
        : ImageParts(other), thumbnail(other.thumbnail), choiseIcon(other.choiseIcon) {}

    void Initialize(const SkinInfo& skinInfo, ShopType shopType);
    void SetState();
    void SetAchievement(const Achievement& achievement);
    void Unlock();
    void UpdateUnlockStyle();
    // The "in use" mark.
    void OnSelect();
    void OnChange();
    void OnPointerClick(engine::PointerEventData& data) override;
    // The tap: owned cells are used, locked ones offered.
    void OnTap();

    bool IsUnlocked() const { return isUnlocked; }
    bool HasAchievement() const { return mySkinInfo && mySkinInfo->achievement; }
    const Achievement* MyAchievement() const { return mySkinInfo ? mySkinInfo->achievement.get() : nullptr; }
    SkinItemType MySkinItemType() const { return mySkinInfo ? mySkinInfo->MyItemType() : SkinItemType::Coin; }
    int Price() const { return mySkinInfo ? mySkinInfo->price : 0; }
    int Order() const { return mySkinInfo ? mySkinInfo->order : 0; }
    bool IsHide() const { return mySkinInfo && mySkinInfo->isHide; }
    const SkinInfo* MyItem() const { return mySkinInfo; }
    ShopType MyShopType() const { return myShopType; }
    const std::string& MyKey() const { return myKey; }
    bool InUse() const { return inUse; }

    engine::Ref<ImageParts> thumbnail;
    engine::Ref<ImageParts> choiseIcon;

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void Awake() override;

  private:
    const SkinInfo* mySkinInfo = nullptr;
    ShopType myShopType = ShopType::Skin;
    std::string myKey;
    bool isUnlocked = false;
    bool inUse = false;
    engine::Ref<SkinItemInfo> itemInfo;
};

}  // namespace Orvik::Skin
