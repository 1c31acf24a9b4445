#pragma once
// Widens or narrows the field of view to a target over real seconds: conditions [duration, degrees].

#include "camera/CameraAnimationFunction.h"

namespace Orvik {

class ZoomIn : public CameraAnimationFunction {
  public:
    ZoomIn() = default;
    ZoomIn(const ZoomIn& other)
        : CameraAnimationFunction(other), startSize(other.startSize), endSize(other.endSize) {}

    void PlayAction(std::span<const float> conditions) override;

    float startSize = 0;
    float endSize = 0;

  protected:
    void Awake() override;
};

}  // namespace Orvik
