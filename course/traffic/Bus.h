#pragma once
// A bus: a long vehicle of the side roads.

#include "course/traffic/BaseCar.h"

namespace Orvik {

class Bus : public BaseCar {
  public:
    Bus() = default;
    Bus(const Bus& other) = default;
};

}  // namespace Orvik
