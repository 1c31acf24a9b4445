/*
 * Taps end in the virtual OnClick, where derived icons add their own action.
 */
#include "ui/parts/IconParts.h"

namespace Orvik {

void IconParts::OnPointerClick(engine::PointerEventData&) {
    OnClick();
}

void IconParts::OnClick() {
    if (vibrateOnTap && ImpactLight) ImpactLight();
}

}  // namespace Orvik
