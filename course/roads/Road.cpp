/*
 * Starts the crossing traffic after the base floor has been placed, and passes crashes on to the
 * side.
 */
#include "course/roads/Road.h"

#include "course/roads/SideRoad.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace Orvik {

void Road::Place(const LevelTable::Floor& floorInfo) {
    AirSpace::Place(floorInfo);
    // An empty side and a side of another type both give null and end in the same error.
    auto* side = dynamic_cast<SideRoad*>(mySide.get());
    if (!side) {
        engine::Debug::LogError("error. " + gameObject()->name() + " has no side road");
        return;
    }
    // The call is virtual: a Highway replaces this interval with its own.
    side->Activate(this, [] { return engine::Random::Range(1.5f, 4.0f); });
}

void Road::OnCrash() {
    if (BaseSide* side = mySide.get()) side->OnCrash();
}

}  // namespace Orvik
