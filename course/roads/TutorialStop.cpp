/*
 * Makes the side road busy when the floor is laid and quiet once OnRelease is called. Activation
 * clears the released flag, so a reused floor starts its lesson again.
 */
#include "course/roads/TutorialStop.h"

#include "course/environment/MapModel.h"
#include "course/roads/SideRoad.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Orvik {

void TutorialStop::OnActivate() {
    Road::OnActivate();
    // This scales the current value, so roadLength must be back at its full size before each
    // activation; otherwise a second one would leave 0.64 of it.
    roadLength *= kLengthRate;
    isReleased = false;
}

void TutorialStop::Place(const LevelTable::Floor& floorInfo) {
    Road::Place(floorInfo);
    if (auto* side = dynamic_cast<SideRoad*>(mySide.get())) {
        // The side exists after the base has placed the floor; one that is no SideRoad keeps its
        // own traffic.
        side->UpdateSpeedRate(kBusySpeedRate);
        side->UpdateSpawnInterval([] { return engine::Random::Range(0.5f, 0.8f); });
    }
}

void TutorialStop::OnRelease() {
    isReleased = true;
    // Vehicles the player can see stay, so nothing vanishes before their eyes.
    const uint32_t mask = engine::LayerMask::GetMask({"Obstacle"});
    const Vector3 centre = transform()->position();
    engine::Physics::OverlapBoxNonAlloc(centre, {roadLength * 1.2f, 5, roadWidth}, overlap,
                                        engine::Quaternion::identity(), mask);
    engine::Camera* camera = engine::Camera::main();
    for (engine::Collider* c : overlap) {
        auto* model = c ? c->GetComponent<MapModel>() : nullptr;
        MapObject* obj = model ? model->MapObj() : nullptr;
        if (!obj || !camera) continue;
        const float x = camera->WorldToViewportPoint(obj->transform()->position()).x;
        // The screen spans 0 to 1, and the margin spares vehicles partly in view: -0.05 stays, 1.2
        // goes. Without a camera nothing is cleared.
        if (x < -0.1f || x > 1.1f) obj->Deactivate();
    }
    if (auto* side = dynamic_cast<SideRoad*>(mySide.get()))
        side->UpdateSpawnInterval([] { return engine::Random::Range(3.5f, 5.0f); });
}

}  // namespace Orvik
