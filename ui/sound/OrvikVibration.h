#pragma once
// The game's one way to vibrate: asks the kit's vibration manager, unless the player switched vibration
// off (Config). It also gives the tappable icons their light tap.

#include "framework/core/SingletonBehaviour.h"
#include "services/user/VibrationManager.h"

namespace Orvik {

class OrvikVibration : public SingletonBehaviour<OrvikVibration> {
  public:
    using VibrationType = HyperCasual::Vibration::VibrationType;

    // False when switched off or the kit did not vibrate.
    bool Vibrate(VibrationType type);
    bool LightVibrate() { return Vibrate(VibrationType::ImpactLight); }
    bool MediumVibrate() { return Vibrate(VibrationType::ImpactMedium); }
    bool HeavyVibrate() { return Vibrate(VibrationType::ImpactHeavy); }
    bool DeviceVibrate() { return Vibrate(VibrationType::DeviceVibrate); }
    bool SuccessVibrate() { return Vibrate(VibrationType::NotificationSuccess); }

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Orvik
