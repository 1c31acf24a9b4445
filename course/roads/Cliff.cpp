/*
 * Dresses a cliff floor in the environment's road and deep ground materials when it is placed,
 * then has ground laid at its end position. Without an environment or ground manager that step is
 * skipped.
 */
#include "course/roads/Cliff.h"

#include "course/environment/EnvironmentManager.h"
#include "course/floors/GroundManager.h"
#include "engine/render/Renderer.h"

namespace Orvik {

void Cliff::OnCloned(const engine::CloneMap& map) {
    BaseFloor::OnCloned(map);
    // Moves both references to the clone's own renderers, so colouring it does not touch the
    // template.
    centerFloor = map.Map(centerFloor);
    deepTerrian = map.Map(deepTerrian);
}

void Cliff::Place(const LevelTable::Floor& floorInfo) {
    UpdateCenterColor();
    BaseFloor::Place(floorInfo);
    if (GroundManager* ground = GroundManager::Instance())
        ground->PutGround(this, EndPos(), SideType::Ground, false);
}

void Cliff::UpdateCenterColor() {
    EnvironmentManager* env = EnvironmentManager::Instance();
    if (!env) return;
    if (engine::Renderer* r = centerFloor.get()) r->SetSharedMaterial(env->PlayerRoadMat());
    if (engine::Renderer* r = deepTerrian.get()) r->SetSharedMaterial(env->DeepGroundMat());
}

}  // namespace Orvik
