#include "course/environment/MapModel.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "framework/core/MapObject.h"

namespace Orvik {

// A copy is made while its pool fills up, and woken much later in play: its list is given the room it will
// take then.
MapModel::MapModel(const MapModel& other) : engine::MonoBehaviour(other), size(other.size) {
    if (other.gameObject()) myRendererList.reserve(other.CountComponentsInChildren<engine::Renderer>(true));
}

void MapModel::Awake() {
    // Inactive parts too: a hidden variant is still one of the model's renderers.
    GetComponentsInChildren<engine::Renderer>(true, myRendererList);
    myCollider = GetComponentInChildren<engine::Collider>(true);
    if (engine::Transform* parent = transform()->parent())
        mapObj = parent->gameObject()->GetComponent<MapObject>();
}

void MapModel::Show() {
    for (engine::Renderer* r : myRendererList) r->SetEnabled(true);
    if (myCollider) myCollider->SetEnabled(true);
}

void MapModel::Hide() {
    for (engine::Renderer* r : myRendererList) r->SetEnabled(false);
    if (myCollider) myCollider->SetEnabled(false);
}

// Leaves the renderers alone; a later Show or Hide sets the collider again.
void MapModel::UpdateCollisionEnable(bool isActive) {
    if (myCollider) myCollider->SetEnabled(isActive);
}

void MapModel::UpdateScale(engine::Vector3 idealScale) {
    transform()->SetLocalScale(idealScale);
}

void MapModel::UpdateMaterialTexture(std::shared_ptr<engine::Texture> newTex) {
    if (myRendererList.empty()) return;
    engine::MaterialPropertyBlock block;
    // Reads the present block first, so that other overrides on this renderer survive the write.
    myRendererList[0]->GetPropertyBlock(block);
    block.SetTexture("_MainTex", std::move(newTex));
    myRendererList[0]->SetPropertyBlock(block);
}

}  // namespace Orvik
