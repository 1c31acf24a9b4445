#pragma once
// The player's two switches. Both start off until the settings icons load the stored values.

#include "framework/core/SingletonBehaviour.h"

namespace Orvik {

class Config : public SingletonBehaviour<Config> {
  public:
    bool CanPlaySound() const { return canPlaySound; }
    void SetCanPlaySound(bool value) { canPlaySound = value; }
    bool CanPlayVibration() const { return canPlayVibration; }
    void SetCanPlayVibration(bool value) { canPlayVibration = value; }

  protected:
    void Awake() override;

  private:
    bool canPlaySound = false;
    bool canPlayVibration = false;
};

}  // namespace Orvik
