#include "ui/sound/OrvikVibration.h"

#include "framework/core/Config.h"
#include "framework/core/GameStructure.h"
#include "ui/parts/IconParts.h"

namespace Orvik {

void OrvikVibration::Awake() {
    if (!CheckInstance()) return;
    SetParent(GameStructure::Type::Common);
    IconParts::ImpactLight = [] {
        if (OrvikVibration* vibration = Instance()) vibration->LightVibrate();
    };
}

void OrvikVibration::OnDestroy() {
    // A reload makes a new one; until then icons tap without vibrating rather than reach a dead object.
    if (IsRegisteredInstance()) IconParts::ImpactLight = nullptr;
}

bool OrvikVibration::Vibrate(VibrationType type) {
    const Config* config = Config::Instance();
    if (!config || !config->CanPlayVibration()) return false;
    return HyperCasual::Vibration::VibrationManager::Instance().Vibrate(type);
}

}  // namespace Orvik
