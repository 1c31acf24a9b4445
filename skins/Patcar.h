#pragma once
// The police-car skin: its roof lamps flash while the car wears it and drives.

#include "skins/CarSkin.h"

namespace Orvik {

class PatLamp;

class Patcar : public CarSkin {
  public:
    Patcar() = default;
    Patcar(const Patcar& other) : CarSkin(other) {}

    bool IsFlashing() const;

  protected:
    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    PatLamp* patLamp = nullptr;
};

}  // namespace Orvik
