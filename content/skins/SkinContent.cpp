/*
 * Puts the skin manager into a scene and keeps preview models out of a camera's view. Both entry
 * points first make sure the preview layer has a number, so they can be called in either order.
 */
#include "content/skins/SkinContent.h"

#include "content/skins/SkinCatalogue.h"
#include "engine/core/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "skins/CarSkin.h"
#include "skins/SkinDataManager.h"

namespace content {

void SkinContent::EnsureLayers() {
    const char* name = Orvik::CarSkin::PreviewLayer;
    // A layer that already has its number is kept, which makes repeated calls harmless.
    if (engine::LayerMask::NameToLayer(name) >= 0) return;
    for (int layer = 8; layer < 32; ++layer)
        if (engine::LayerMask::LayerToName(layer).empty()) {
            engine::LayerMask::SetLayerName(layer, name);
            return;
        }
    engine::Debug::LogError(std::string("no free layer for ") + name);
}

void SkinContent::HidePreviews(engine::Camera* camera) {
    EnsureLayers();
    const int layer = engine::LayerMask::NameToLayer(Orvik::CarSkin::PreviewLayer);
    // Clears just this layer's bit; layer 8 removes 0x100. The test for a negative layer matters
    // when no slot was free, since shifting by -1 is undefined.
    if (camera && layer >= 0) camera->cullingMask &= ~(1u << layer);
}

Orvik::SkinDataManager* SkinContent::AddToScene() {
    EnsureLayers();
    engine::GameObject* go = engine::GameObject::Create("SkinDataManager");
    // The catalogue goes in before the manager wakes and reads the equipped skin.
    go->SetActive(false);
    auto* manager = go->AddComponent<Orvik::SkinDataManager>();
    manager->skinTableList = SkinCatalogue::Shared();
    go->SetActive(true);
    return manager;
}

}  // namespace content
