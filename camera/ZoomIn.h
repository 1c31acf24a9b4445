#pragma once
// Closes in: the field of view to a target over real seconds, conditions [duration, degrees].

#include "camera/FieldOfViewZoom.h"

namespace Orvik {

class ZoomIn : public FieldOfViewZoom {
  public:
    ZoomIn() = default;
    ZoomIn(const ZoomIn& other) : FieldOfViewZoom(other) {}

  protected:
    void Awake() override;
};

}  // namespace Orvik
