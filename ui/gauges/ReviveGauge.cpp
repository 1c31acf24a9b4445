/*
 * Turns a remaining amount into a ring fill: 3 of 5 gives 0.6.
 */
#include "ui/gauges/ReviveGauge.h"

namespace Orvik {

void ReviveGauge::InitFillAmount() {
    UpdateFillAmount(1.0f);
}

void ReviveGauge::UpdateFillAmount(float maxValue, float nowValue) {
    UpdateFillAmount(maxValue > 0 ? nowValue / maxValue : 0.0f);
}

}  // namespace Orvik
