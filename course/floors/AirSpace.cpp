/*
 * Adds a side strip and a centre material to the basic floor. The signal flag is cleared on
 * activation and read in Place, so PutTrafficSignal has to be called between the two.
 */
#include "course/floors/AirSpace.h"

#include "course/environment/EnvironmentManager.h"
#include "course/floors/GroundManager.h"
#include "engine/render/Renderer.h"

namespace Orvik {

AirSpace::AirSpace(const AirSpace& other)
    : BaseFloor(other), sideType(other.sideType), centerFloor(other.centerFloor) {}

void AirSpace::OnCloned(const engine::CloneMap& map) {
    BaseFloor::OnCloned(map);
    centerFloor = map.Map(centerFloor);
}

void AirSpace::Place(const LevelTable::Floor& floorInfo) {
    // Comes first because it computes the end position that the side is laid at.
    BaseFloor::Place(floorInfo);
    GroundManager* ground = GroundManager::Instance();
    mySide = ground ? ground->PutGround(this, EndPos(), sideType, putTrafficSignal) : nullptr;
    UpdateCenterColor();
}

void AirSpace::UpdateCenterColor() {
    if (engine::Renderer* r = centerFloor.get())
        if (EnvironmentManager* env = EnvironmentManager::Instance())
            r->SetSharedMaterial(env->PlayerRoadMat());
}

void AirSpace::OnActivate() {
    putTrafficSignal = false;
}

void AirSpace::OnDeactivate() {
    BaseFloor::OnDeactivate();
    if (BaseSide* side = mySide.get()) side->Deactivate();
    // Dropped so that this floor no longer holds a side that may be reused elsewhere.
    mySide.reset();
}

}  // namespace Orvik
