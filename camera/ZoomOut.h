#pragma once
// The zoom back, a separate action so it can run while the zoom in is stopped: conditions
// [duration, degrees] over real seconds.

#include "camera/FieldOfViewZoom.h"

namespace Orvik {

class ZoomOut : public FieldOfViewZoom {
  public:
    ZoomOut() = default;
    ZoomOut(const ZoomOut& other) : FieldOfViewZoom(other) {}

  protected:
    void Awake() override;
};

}  // namespace Orvik
