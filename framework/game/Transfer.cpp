/*
 * Enables touches after the image's own activation, and forwards clicks to OnClick.
 */
#include "framework/game/Transfer.h"

namespace Orvik {

void Transfer::OnActivate() {
    ImageParts::OnActivate();
    UpdateRaycastTarget(true);
}

void Transfer::OnPointerClick(engine::PointerEventData&) {
    OnClick();
}

}  // namespace Orvik
