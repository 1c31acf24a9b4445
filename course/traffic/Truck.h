#pragma once
// A truck: at creation it wears a copy of the environment's truck model.

#include "course/traffic/BaseCar.h"

namespace Orvik {

class Truck : public BaseCar {
  public:
    Truck() = default;
    Truck(const Truck& other) = default;

  protected:
    void Awake() override;
};

}  // namespace Orvik
