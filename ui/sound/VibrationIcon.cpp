/*
 * Keeps Config, the vibration manager and the icon's look on one on/off value, all set in Apply.
 * OnActivate feeds it the stored preference, while a tap stores and applies the opposite of
 * Config's value.
 */
#include "ui/sound/VibrationIcon.h"

#include "framework/core/Config.h"
#include "services/storage/IOUtility.h"
#include "services/user/VibrationManager.h"

namespace Orvik {

using HyperCasual::IOUtility;
using HyperCasual::Vibration::VibrationManager;

void VibrationIcon::OnActivate() {
    isActive = true;
    Apply(IOUtility::PlayerPrefs::LoadEncryptedBool(key, true));
}

void VibrationIcon::OnClick() {
    IconParts::OnClick();
    ChangeMode();
}

void VibrationIcon::ChangeMode() {
    const Config* config = Config::Instance();
    // Without Config there is no current value to flip, so the tap changes nothing.
    if (!config) return;
    const bool on = !config->CanPlayVibration();
    IOUtility::PlayerPrefs::SaveEncryptedBool(key, on);
    Apply(on);
}

void VibrationIcon::Apply(bool on) {
    if (Config* config = Config::Instance()) config->SetCanPlayVibration(on);
    VibrationManager::Instance().SetEnable(on);
    UpdateState(on);
}

void VibrationIcon::UpdateState(bool isActive) {
    // A missing sprite keeps the old picture; the colour still changes.
    if (auto sprite = isActive ? enableState : disableState) ChangeImage(sprite);
    ChangeColor(isActive ? activeColor : deactiveColor);
}

}  // namespace Orvik
