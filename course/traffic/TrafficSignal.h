#pragma once
// The traffic signal beside a floor before a road crossing: the environment's signal model, seen but
// neither solid nor a near miss.

#include "framework/core/MapObject.h"

namespace Orvik {

class TrafficSignal : public MapObject {
  public:
    TrafficSignal() = default;
    TrafficSignal(const TrafficSignal& other) : MapObject(other), initScale(other.initScale) {}

    // Designer value.
    Vector3 initScale{1, 1, 1};

  protected:
    void Awake() override;
};

}  // namespace Orvik
