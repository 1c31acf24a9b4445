#pragma once
// The count-down ring of the continue offer: a radial fill that empties as the seconds run out.

#include "ui/parts/ImageParts.h"

namespace Orvik {

class ReviveGauge : public ImageParts {
  public:
    void InitFillAmount();
    // fill = nowValue / maxValue; a limit of 0 or less shows an empty ring.
    void UpdateFillAmount(float maxValue, float nowValue);
    using ImageParts::UpdateFillAmount;
};

}  // namespace Orvik
