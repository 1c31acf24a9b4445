/*
 * Builds the signal in Awake by copying the environment's model under this object and giving the
 * copy its layer, scale, trigger box and MapModel. Without an environment or a model the object
 * stays empty.
 */
#include "course/traffic/TrafficSignal.h"

#include "course/environment/EnvironmentManager.h"
#include "course/environment/MapModel.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"

namespace Orvik {

void TrafficSignal::Awake() {
    MapObject::Awake();
    EnvironmentManager* env = EnvironmentManager::Instance();
    Environment* look = env ? env->MyEnvironment() : nullptr;
    engine::GameObject* modelTemplate = look ? look->TrafficSignalModel() : nullptr;
    if (!modelTemplate) return;
    engine::GameObject* model = engine::Instantiate(modelTemplate, transform());
    model->SetName("Model");
    // NameToLayer answers -1 for an undefined name, and the copy then keeps the layer it came
    // with.
    if (const int layer = engine::LayerMask::NameToLayer("Obstacle"); layer >= 0) model->SetLayer(layer);
    model->transform()->SetLocalScale(initScale);
    auto* box = model->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    if (auto* filter = model->GetComponentInChildren<engine::MeshFilter>(); filter && filter->sharedMesh()) {
        // Mesh bounds are unscaled and a box collider follows the scale of its transform, so
        // initScale must not be multiplied in here as well. Without a mesh the box keeps its
        // default size.
        box->SetSize(filter->sharedMesh()->bounds().size());
        box->SetCenter(filter->sharedMesh()->bounds().center);
    }
    model->AddComponent<MapModel>();
}

}  // namespace Orvik
