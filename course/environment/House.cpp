/*
 * Builds the house's model once, in Awake, as a child with a fitted trigger box and a MapModel
 * that links it back to this house.
 */
#include "course/environment/House.h"

#include "course/environment/MapModel.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Orvik {

void House::Awake() {
    MapObject::Awake();
    const float mean = (initScale.x + initScale.y + initScale.z) / 3.0f;
    // One factor for the three axes keeps proportions even: a scale of (1, 2, 3) has mean 2 and
    // ends between 1.4 and 2.0.
    const float s = mean * engine::Random::Range(0.7f, 1.0f);
    initScale = {s, s, s};
    engine::GameObject* templ = modelTemplate.get();
    if (!templ) return;
    engine::GameObject* model = engine::Instantiate(templ, transform());
    model->SetName("Model");
    model->SetTag("Obstacle");
    if (const int layer = engine::LayerMask::NameToLayer("Obstacle"); layer >= 0) model->SetLayer(layer);
    model->transform()->SetLocalScale(initScale);
    model->transform()->SetRotation(engine::Quaternion::Euler(0, -90, 0));
    auto* box = model->AddComponent<engine::BoxCollider>();
    // Fitted to the model, a hair narrower so neighbouring houses never touch.
    if (auto* filter = model->GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh()) {
        // The mesh bounds are unscaled, and so is the 0.01 taken off; the model's local scale then
        // applies to the box too.
        const engine::Bounds b = engine::ComputeMeshBounds(*filter->sharedMesh());
        box->SetCenter(b.center);
        box->SetSize(b.size() - engine::Vector3(0.01f, 0, 0));
    }
    box->SetIsTrigger(true);
    // Added last because MapModel::Awake looks up the collider and the parent's MapObject.
    model->AddComponent<MapModel>();
}

}  // namespace Orvik
