/*
 * Shows how many skins are owned on a button that opens the Shop panel. The counts come from the
 * linked garage panel and are read afresh on each activation, so the text is as old as the last
 * Refresh.
 */
#include "skins/shop/SkinButton.h"

#include <algorithm>

#include "camera/effects/KagayakiEffect.h"
#include "progress/LevelManager.h"
#include "skins/garage/GaragePanel.h"
#include "ui/panels/PanelSwitcher.h"
#include "ui/parts/BaseTextParts.h"

namespace Orvik {

void SkinButton::OnCloned(const engine::CloneMap& map) {
    ButtonParts::OnCloned(map);
    rateText = map.Map(rateText);
    garagePanel = map.Map(garagePanel);
    kagayakiEffect = map.Map(kagayakiEffect);
}

// False at level 0 and when there is no LevelManager.
bool SkinButton::CanActivate() {
    LevelManager* level = LevelManager::Instance();
    return level && level->CurrentLevel() > 0;
}

void SkinButton::OnActivate() {
    ButtonParts::OnActivate();
    Refresh();
}

void SkinButton::Refresh() {
    GaragePanel* panel = garagePanel.get();
    // With 7 of 20 owned the rate is 0 and the text "7 / 20"; without a panel they are 0 and "0 /
    // 0".
    const int a = panel ? panel->GetTotalUnlockedAmount() : 0;
    const int b = panel ? panel->GetTotalItemAmount() : 0;
    // Whole-number quotient: 1 only once every skin is owned.
    unlockRate = a == 0 || b == 0 ? 0.0f : std::clamp(static_cast<float>(a / b), 0.0f, 1.0f);
    if (BaseTextParts* t = rateText.get()) t->UpdateText(std::to_string(a) + " / " + std::to_string(b));
}

void SkinButton::OnClick() {
    ButtonParts::OnClick();
    if (PanelSwitcher* switcher = PanelSwitcher::Instance()) switcher->SwitchEvent(PanelType::Shop);
}

}  // namespace Orvik
