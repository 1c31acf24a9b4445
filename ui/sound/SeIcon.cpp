/*
 * Switches sound on and off: activation loads the stored flag into Config, and a tap flips it
 * there, stores it and redraws the icon.
 */
#include "ui/sound/SeIcon.h"

#include "framework/core/Config.h"
#include "services/storage/IOUtility.h"

namespace Orvik {

using HyperCasual::IOUtility;

void SeIcon::OnActivate() {
    IconParts::OnActivate();
    const bool on = IOUtility::PlayerPrefs::LoadEncryptedBool(key, true);
    if (Config* config = Config::Instance()) config->SetCanPlaySound(on);
    UpdateState(on);
}

void SeIcon::OnClick() {
    IconParts::OnClick();
    ChangeMode();
}

void SeIcon::ChangeMode() {
    Config* config = Config::Instance();
    // Without a Config nothing is flipped or stored.
    if (!config) return;
    config->SetCanPlaySound(!config->CanPlaySound());
    IOUtility::PlayerPrefs::SaveEncryptedBool(key, config->CanPlaySound());
    UpdateState(config->CanPlaySound());
}

void SeIcon::UpdateState(bool isActive) {
    // A state without a sprite keeps the current image and is told apart by colour alone.
    if (auto sprite = isActive ? enableState : disableState) ChangeImage(sprite);
    ChangeColor(isActive ? activeColor : deactiveColor);
}

}  // namespace Orvik
