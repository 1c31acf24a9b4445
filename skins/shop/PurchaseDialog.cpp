/*
 * Fills the shop's two dialogs from a cell and passes their taps on to ShopManager. PurchaseDialog
 * shows either a price or an achievement's progress; its purchase tap carries no item, since
 * ShopManager remembers the one it opened the dialog for. NewSkinNotifyDialog instead fetches its
 * item from ShopManager when shown and keeps it for the use button.
 */
#include "skins/shop/PurchaseDialog.h"

#include "skins/shop/ShopManager.h"
#include "skins/shop/SkinItem.h"
#include "ui/gauges/GaugeParts.h"
#include "ui/panels/PanelSwitcher.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/TextParts.h"

namespace Orvik::Skin {

PurchaseDialog::PurchaseDialog(const PurchaseDialog& other)
    : Dialog(other),
      thumbnail(other.thumbnail),
      priceText(other.priceText),
      gauge(other.gauge),
      coinType(other.coinType),
      achievementType(other.achievementType) {}

// The copy constructor takes over the source's references and Map then replaces them with the
// clone's own, so a new Ref to a child widget has to be added in both places.
void PurchaseDialog::OnCloned(const engine::CloneMap& map) {
    Dialog::OnCloned(map);
    thumbnail = map.Map(thumbnail);
    priceText = map.Map(priceText);
    gauge = map.Map(gauge);
    coinType = map.Map(coinType);
    achievementType = map.Map(achievementType);
}

void PurchaseDialog::UpdatePrice(int price) {
    if (TextParts* t = priceText.get()) t->UpdateText(std::to_string(price));
}

void PurchaseDialog::UpdateThumbnail(std::shared_ptr<engine::Sprite> sprite) {
    if (ImageParts* t = thumbnail.get()) t->ChangeImage(std::move(sprite));
}

void PurchaseDialog::Show(const SkinItem& item) {
    if (const SkinInfo* info = item.MyItem()) UpdateThumbnail(info->thumbnail);
    std::string message = kCoinMessage;
    // Both branches set coinType, achievementType and the gauge, because the same dialog serves
    // one cell after another and would otherwise keep the last one's parts.
    if (const Achievement* a = item.MyAchievement()) {
        message = AlignMessage(a->GetDescription());
        if (UiParts* c = coinType.get()) c->Deactivate();
        if (UiParts* c = achievementType.get()) c->Activate();
        if (GaugeParts* g = gauge.get()) {
            g->Show();
            g->UpdateFillAmount(a->GetRatio());
            g->UpdateProgressText(a->GetRatioText());
        }
    } else {
        UpdatePrice(item.Price());
        if (UiParts* c = coinType.get()) c->Activate();
        if (UiParts* c = achievementType.get()) c->Deactivate();
        if (GaugeParts* g = gauge.get()) g->Hide();
    }
    Dialog::Show(message);
}

void PurchaseDialog::OnTapPurchaseButton() {
    if (ShopManager* shops = ShopManager::Instance()) shops->OnTapPurchase();
}

NewSkinNotifyDialog::NewSkinNotifyDialog(const NewSkinNotifyDialog& other)
    : Dialog(other), thumbnail(other.thumbnail), window(other.window), disctiption(other.disctiption) {}

void NewSkinNotifyDialog::OnCloned(const engine::CloneMap& map) {
    Dialog::OnCloned(map);
    thumbnail = map.Map(thumbnail);
    window = map.Map(window);
    disctiption = map.Map(disctiption);
}

void NewSkinNotifyDialog::Show() {
    ShopManager* shops = ShopManager::Instance();
    target = shops ? shops->NewUnlockedAchievementItem() : nullptr;
    SkinItem* item = target.get();
    if (item && item->MyAchievement())
        if (TextParts* d = disctiption.get()) {
            d->UpdateText(item->MyAchievement()->GetDescription());
            d->Activate();
        }
    if (item && item->MyItem())
        if (ImageParts* t = thumbnail.get()) t->ChangeImage(item->MyItem()->thumbnail);
    Dialog::Show();
    if (ImageParts* w = window.get()) {
        engine::Ref<ImageParts> ref(w);
        // The first scaling goes from 1 to 1, so the window holds still for 0.3 s before the
        // callback starts the 0.2 s pop to 1.1. The callback keeps a Ref and tests it, as the
        // window may be gone by then.
        w->ChangeScale(engine::Vector3(1, 1, 1), engine::Vector3(1, 1, 1), 0.3f, [ref] {
            if (ref) ref->ChangeScale(engine::Vector3(1, 1, 1), engine::Vector3(1.1f, 1.1f, 1.1f), 0.2f);
        });
    }
}

void NewSkinNotifyDialog::OnTapUseButton() {
    // A null target is ignored by OnSelectItem, and the dialog closes all the same.
    if (ShopManager* shops = ShopManager::Instance()) shops->OnSelectItem(target.get());
    HideEvent();
}

void NewSkinNotifyDialog::OnTapCancelButton() {
    HideEvent();
}

void NewSkinNotifyDialog::HideEvent() {
    Hide();
    if (PanelSwitcher* switcher = PanelSwitcher::Instance()) switcher->HideEvent(PanelType::NewSkinNotify);
    // Show turns the description on only for an achievement item, so it is turned off here before
    // the next one.
    if (TextParts* d = disctiption.get()) d->Deactivate();
}

}  // namespace Orvik::Skin
