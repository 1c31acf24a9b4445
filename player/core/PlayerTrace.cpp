/*
 * Passes each switch, width and offset call on to both tyre ribbons, skipping one whose reference
 * is empty, while the on/off flag is kept here and follows the last call even when neither ribbon
 * is set.
 */
#include "player/core/PlayerTrace.h"

#include "engine/core/GameObject.h"
#include "player/core/TireTrace.h"

namespace Orvik {

void PlayerTrace::OnCloned(const engine::CloneMap& map) {
    // The copy constructor took over the source's ribbons; here they are exchanged for their
    // counterparts in the clone map.
    rightTrace = map.Map(rightTrace);
    leftTrace = map.Map(leftTrace);
}

void PlayerTrace::Activate() {
    isOn = true;
    if (TireTrace* t = rightTrace.get()) t->Activate();
    if (TireTrace* t = leftTrace.get()) t->Activate();
}

void PlayerTrace::Deactivate() {
    isOn = false;
    if (TireTrace* t = rightTrace.get()) t->Deactivate();
    if (TireTrace* t = leftTrace.get()) t->Deactivate();
}

void PlayerTrace::UpdateLineWidth(float width) {
    if (TireTrace* t = rightTrace.get()) t->UpdateLineWidth(width);
    if (TireTrace* t = leftTrace.get()) t->UpdateLineWidth(width);
}

void PlayerTrace::UpdateDistance(float dis) {
    if (TireTrace* t = rightTrace.get()) t->UpdateDistance(dis);
    if (TireTrace* t = leftTrace.get()) t->UpdateDistance(-dis);
}

}  // namespace Orvik
