/*
 * Puts the level's grass material in the second slot of the first renderer, then lets the base
 * class show the model.
 */
#include "course/environment/GrassAndStoneModel.h"

#include "course/environment/EnvironmentManager.h"
#include "engine/render/Renderer.h"

namespace Orvik {

void GrassAndStoneModel::Show() {
    if (!MyRendererList().empty())
        if (EnvironmentManager* env = EnvironmentManager::Instance()) {
            engine::Renderer* r = MyRendererList()[0];
            auto materials = r->sharedMaterials();
            // Slot 1 must exist before it is written; slot 0 stays as it was.
            if (materials.size() < 2) materials.resize(2);
            materials[1] = env->GrassMat();
            r->SetSharedMaterials(std::move(materials));
        }
    MapModel::Show();
}

}  // namespace Orvik
