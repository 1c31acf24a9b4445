/*
 * Gives road vehicles their lights, horn, colour and colliding model. Awake gathers the sound
 * source and the lights; these go on at activation and off when the vehicle is launched or hits a
 * barrier. Start colours whatever mapModel holds, so a model made by UpdateModel must exist by
 * then to get a colour variation.
 */
#include "course/traffic/BaseCar.h"

#include "course/environment/MapModel.h"
#include "course/stage/ThisStageManager.h"
#include "course/traffic/ObstacleLight.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture2D.h"

namespace Orvik {

// The sound source and lights are not copied, since they belong to the other vehicle's nodes;
// Awake finds the new one's own.
BaseCar::BaseCar(const BaseCar& other)
    : Obstacle(other), hornSound(other.hornSound), initScale(other.initScale), isTowCoin(other.isTowCoin) {}

void BaseCar::Awake() {
    Obstacle::Awake();
    audioSource = GetComponent<engine::AudioSource>();
    lights = GetComponentsInChildren<ObstacleLight>(true);
}

void BaseCar::OnActivate() {
    Obstacle::OnActivate();
    UpdateLights(true);
}

void BaseCar::Lanch() {
    UpdateLights(false);
    Obstacle::Lanch();
}

void BaseCar::OnCrashBarrier(Vector3 centerPos) {
    UpdateLights(false);
    Obstacle::OnCrashBarrier(centerPos);
}

void BaseCar::UpdateLights(bool isShow) {
    for (ObstacleLight* light : lights) isShow ? light->Show() : light->Hide();
}

void BaseCar::Start() {
    ThisStageManager* stage = ThisStageManager::Instance();
    const EnemyTable* table = stage ? stage->CurrentEnemyTable() : nullptr;
    const EnemyTable::EnemyInfo* info = table ? table->GetEnemyInfo(MySpawnerType()) : nullptr;
    // Without a table, an entry or a variation the model keeps the texture it came with.
    if (info && info->HasColorVariation() && mapModel)
        mapModel->UpdateMaterialTexture(info->GetRandomTexture());
}

void BaseCar::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("NearMissArea")) return;
    if (audioSource && hornSound) audioSource->PlayOneShot(hornSound.get(), 0.5f);
}

void BaseCar::UpdateModel(engine::GameObject* modelTemplate) {
    if (!modelTemplate) return;
    engine::GameObject* model = engine::Instantiate(modelTemplate, transform());
    if (!model) return;
    model->SetName("Model");
    model->SetTag("Obstacle");
    // An unknown layer name gives a negative number, and the model then keeps its layer.
    if (const int layer = engine::LayerMask::NameToLayer("Obstacle"); layer >= 0) model->SetLayer(layer);
    model->transform()->SetLocalScale(initScale);
    // Without a mesh the box falls back to a size of 1 on each axis.
    engine::Vector3 size{1, 1, 1}, center;
    if (auto* filter = model->GetComponentInChildren<engine::MeshFilter>(); filter && filter->sharedMesh()) {
        const auto bounds = filter->sharedMesh()->bounds();
        size = bounds.size();
        center = bounds.center;
    }
    auto* box = model->AddComponent<engine::BoxCollider>();
    // The box is slightly narrower than the mesh, 1.8 becoming 1.79, while MapModel records the
    // full size.
    box->SetSize({size.x - 0.01f, size.y, size.z});
    box->SetCenter(center);
    mapModel = model->AddComponent<MapModel>();
    mapModel->size = size;
}

}  // namespace Orvik
