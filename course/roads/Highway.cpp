/*
 * Adapts the side road into a highway by changing its traffic after the base has started it. Awake
 * paints the pillars once, and each activation sets faster, denser traffic and asks the ground
 * manager for scenery at the floor's end.
 */
#include "course/roads/Highway.h"

#include "course/environment/EnvironmentManager.h"
#include "course/floors/GroundManager.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace Orvik {

void Highway::OnCloned(const engine::CloneMap& map) {
    SideRoad::OnCloned(map);
    pillerParent = map.Map(pillerParent);
}

void Highway::Awake() {
    SideRoad::Awake();
    EnvironmentManager* env = EnvironmentManager::Instance();
    engine::Transform* pillars = pillerParent.get();
    if (!env || !pillars) return;
    for (engine::Transform* pillar : pillars->children())
        if (auto* r = pillar->gameObject()->GetComponent<engine::Renderer>())
            r->SetSharedMaterial(env->TreeMat());
}

// The caller's interval is ignored in favour of a draw between 1 and 4.
void Highway::Activate(BaseFloor* floor, std::function<float()> /*spawnInterval*/) {
    SideRoad::Activate(floor, [] { return engine::Random::Range(1.0f, 4.0f); });
    // Replaces the 0.7 to 1.4 drawn by the base, so it must follow that call. Both base coroutines
    // wait before placing a vehicle, so even the first one gets this rate.
    speedRate = engine::Random::Range(2.0f, 2.5f);
    // Scenery beside the highway; the floor keeps it and gives it back with everything it put.
    if (GroundManager* ground = GroundManager::Instance(); ground && floor)
        ground->PutGround(floor, floor->EndPos(), SideType::MapObjGround, false);
}

}  // namespace Orvik
