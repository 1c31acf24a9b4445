/*
 * Declares two dialogs that display a shop item and hold references to the widgets they fill.
 * PurchaseDialog is handed its item on each Show and keeps no reference to it, while
 * NewSkinNotifyDialog looks its item up and stores it until the next Show.
 */
#pragma once
// The shop's confirmation: the cell's picture with its price ("Do you want to\nbuy new skin?"), or the
// achievement's description with its progress.

#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "ui/parts/Dialog.h"

namespace Orvik {
class GaugeParts;
class ImageParts;
}  // namespace Orvik

namespace Orvik::Skin {

class SkinItem;

class PurchaseDialog : public Dialog {
  public:
    static constexpr const char* kCoinMessage = "Do you want to\nbuy new skin?";

    PurchaseDialog() = default;
    PurchaseDialog(const PurchaseDialog& other);

    // Hides the Show overloads of Dialog, so the base one is called by its qualified name.
    void Show(const SkinItem& item);
    void UpdatePrice(int price);
    void UpdateThumbnail(std::shared_ptr<engine::Sprite> sprite);
    void OnTapPurchaseButton();

    engine::Ref<ImageParts> thumbnail;
    engine::Ref<TextParts> priceText;
    engine::Ref<GaugeParts> gauge;
    engine::Ref<UiParts> coinType;
    engine::Ref<UiParts> achievementType;

    void OnCloned(const engine::CloneMap& map) override;
};

class NewSkinNotifyDialog : public Dialog {
  public:
    NewSkinNotifyDialog() = default;
    NewSkinNotifyDialog(const NewSkinNotifyDialog& other);

    void Show();
    void OnTapUseButton();
    void OnTapCancelButton();
    void HideEvent();
    SkinItem* Target() const { return target.get(); }

    engine::Ref<ImageParts> thumbnail;
    engine::Ref<ImageParts> window;
    engine::Ref<TextParts> disctiption;

    void OnCloned(const engine::CloneMap& map) override;

  private:
    // Set by Show and left out of the copy constructor, so a clone starts without an item.
    engine::Ref<SkinItem> target;
};

}  // namespace Orvik::Skin
