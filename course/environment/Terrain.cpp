/*
 * Copies the current level's sky colour to the backdrop's material, the fog and the main camera's
 * background.
 */
#include "course/environment/Terrain.h"

#include "course/environment/EnvironmentManager.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace Orvik {

void Terrain::Init() {
    EnvironmentManager* env = EnvironmentManager::Instance();
    if (!env) return;
    const engine::Color sky = env->CurrentColor();
    // Writes into the shared material, so whatever else uses that material changes colour too.
    if (auto* renderer = GetComponent<engine::Renderer>())
        if (auto mat = renderer->sharedMaterial()) mat->SetColor("_Color", sky);
    engine::RenderSettings::fogColor = sky;
    // Init must run again after a level change.
    if (engine::Camera* cam = engine::Camera::main()) cam->backgroundColor = sky;
}

}  // namespace Orvik
