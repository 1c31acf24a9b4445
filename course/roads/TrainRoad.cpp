/*
 * Lays a railway floor and activates its side, logging an error if that side is no RailRoad. The
 * first crash is passed to the side; isCrash, cleared at each laying, blocks repeats.
 */
#include "course/roads/TrainRoad.h"

#include "course/roads/RailRoad.h"
#include "engine/core/Debug.h"

namespace Orvik {

void TrainRoad::Place(const LevelTable::Floor& floorInfo) {
    AirSpace::Place(floorInfo);
    isCrash = false;
    auto* rail = dynamic_cast<RailRoad*>(mySide.get());
    if (!rail) {
        engine::Debug::LogError("error. " + gameObject()->name() + " has no railway");
        return;
    }
    rail->Activate(this);
}

void TrainRoad::OnCrash() {
    if (isCrash) return;
    isCrash = true;
    if (BaseSide* side = mySide.get()) side->OnCrash();
}

}  // namespace Orvik
