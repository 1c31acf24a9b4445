#pragma once
// A road vehicle of the kind its template draws (the taxi is a car template painted yellow).

#include "course/traffic/BaseCar.h"

namespace Orvik {

class Car : public BaseCar {
  public:
    Car() = default;
    Car(const Car& other) = default;
};

}  // namespace Orvik
