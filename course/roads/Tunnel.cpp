/*
 * Takes a tagged obstacle off the road through its own Deactivate on contact, and wears the
 * environment's shared tree material.
 */
#include "course/roads/Tunnel.h"

#include "course/environment/EnvironmentManager.h"
#include "course/environment/MapModel.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "framework/core/MapObject.h"

namespace Orvik {

void Tunnel::Awake() {
    if (EnvironmentManager* env = EnvironmentManager::Instance())
        if (auto* r = GetComponent<engine::Renderer>()) r->SetSharedMaterial(env->TreeMat());
}

void Tunnel::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Obstacle")) return;
    auto* model = other->gameObject()->GetComponentInParent<MapModel>();
    MapObject* vehicle = model ? model->MapObj() : nullptr;
    // The collider belongs to the model, so the vehicle is reached through MapModel; one already
    // inactive is not deactivated again.
    if (vehicle && vehicle->gameObject()->activeSelf()) vehicle->Deactivate();
}

}  // namespace Orvik
