#pragma once
// Turns the field of view to a target over real seconds: conditions [duration, degrees]. The zoom in and
// the zoom out are two of these, so one can run while the other is stopped.

#include "camera/CameraAnimationFunction.h"

namespace Orvik {

class FieldOfViewZoom : public CameraAnimationFunction {
  public:
    void PlayAction(std::span<const float> conditions) override;

    float startSize = 0;
    float endSize = 0;

  protected:
    FieldOfViewZoom() = default;
    FieldOfViewZoom(const FieldOfViewZoom& other)
        : CameraAnimationFunction(other), startSize(other.startSize), endSize(other.endSize) {}
};

}  // namespace Orvik
