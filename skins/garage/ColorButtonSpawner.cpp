/*
 * Fills the colour row for the selected car and remembers which colour is current. OnSelect clears
 * the row, goes back to colour 0 and pops one button per entry of the unlock list. A tap travels
 * from the button through OnChangeColor to the callback given to Prepare. When a colour is won,
 * OnUnlockNewColor repaints the matching button in place instead of rebuilding the row.
 */
#include "skins/garage/ColorButtonSpawner.h"

#include "engine/ui/RectTransform.h"
#include "skins/CarSkin.h"
#include "skins/garage/ColorChangeButton.h"

namespace Orvik {

void ColorButtonSpawner::Prepare(std::function<void(int)> changeColorAction) {
    onChangeColorAction = std::move(changeColorAction);
}

std::vector<ColorChangeButton*> ColorButtonSpawner::Buttons() const {
    std::vector<ColorChangeButton*> out;
    for (engine::Transform* t : GetCurrentActiveObjList())
        if (auto* b = t->gameObject()->GetComponent<ColorChangeButton>()) out.push_back(b);
    return out;
}

void ColorButtonSpawner::HideButtons() {
    for (engine::Transform* t : GetCurrentActiveObjList())
        if (auto* b = t->gameObject()->GetComponent<ColorChangeButton>())
            b->Deactivate();
        else
            t->gameObject()->SetActive(false);
}

engine::Color ColorButtonSpawner::ColorOf(const SkinInfo& info, int colorId, bool owned) const {
    const CarSkin* skin = info.GetCarSkin(colorId);
    // A model without a CarSkin shows as white.
    engine::Color c = skin ? skin->ThemaBaseColor() : engine::Color::white();
    // Only red, green and blue are scaled, so 0.8 becomes 0.24; alpha is set to 1 to keep the
    // swatch opaque.
    if (!owned) c = engine::Color(c.r * kLockedShade, c.g * kLockedShade, c.b * kLockedShade, 1);
    return c;
}

void ColorButtonSpawner::OnSelect(const SkinInfo& info, const std::optional<SkinSaveData>& skinSaveData) {
    HideButtons();
    currentColorId = 0;
    // The row stays empty for a car with no record or no owned colour.
    if (!skinSaveData || !skinSaveData->OwnsAnyColor()) return;
    // Offsets are measured from the middle of the row: four colours at spacing 150 land at -225,
    // -75, 75 and 225.
    const int count = static_cast<int>(skinSaveData->unlockList.size());
    for (int i = 0; i < count; ++i) {
        const bool owned = skinSaveData->unlockList[static_cast<size_t>(i)];
        engine::Transform* t = Pop();
        auto* button = t ? t->gameObject()->GetComponent<ColorChangeButton>() : nullptr;
        // Positions depend on i, not on the buttons placed so far, so a failed pop leaves a gap
        // and the others keep their places.
        if (!button) continue;
        // A centred row.
        if (auto* rect = engine::RectTransform::Of(t->gameObject()))
            rect->SetAnchoredPosition({(static_cast<float>(i) - (count - 1) * 0.5f) * buttonSpacing, 0});
        button->Prepare(i, ColorOf(info, i, owned), owned);
        button->Activate();
        // A reused button keeps its action. That works for every car, because the action receives
        // the colour id at the time of the tap.
        if (!button->onTapAction) button->onTapAction = [this](int id) { OnChangeColor(id); };
    }
}

void ColorButtonSpawner::OnChangeColor(int colorId) {
    if (!onChangeColorAction) return;
    // During the callback CurrentColorId still returns the previous colour; with no callback set,
    // the choice is not recorded at all.
    onChangeColorAction(colorId);
    currentColorId = colorId;
}

void ColorButtonSpawner::OnUnlockNewColor(const SkinInfo& info, const SkinSaveData&, int colorId) {
    for (ColorChangeButton* b : Buttons())
        if (b->MyColorId() == colorId) {
            currentColorId = colorId;
            b->Prepare(colorId, ColorOf(info, colorId, true), true);
            b->Activate();
            return;
        }
}

}  // namespace Orvik
