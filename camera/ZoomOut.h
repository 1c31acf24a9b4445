#pragma once
// The zoom back, a separate action so it can run while the zoom in is stopped: conditions
// [duration, degrees] over real seconds.

#include "camera/CameraAnimationFunction.h"

namespace Orvik {

class ZoomOut : public CameraAnimationFunction {
  public:
    ZoomOut() = default;
    ZoomOut(const ZoomOut& other)
        : CameraAnimationFunction(other), startSize(other.startSize), endSize(other.endSize) {}

    void PlayAction(std::span<const float> conditions) override;

    float startSize = 0;
    float endSize = 0;

  protected:
    void Awake() override;
};

}  // namespace Orvik
