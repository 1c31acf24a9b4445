#include "course/environment/GrassAndStoneModel.h"

#include "course/environment/EnvironmentManager.h"
#include "engine/render/Renderer.h"

namespace Orvik {

void GrassAndStoneModel::Show() {
    if (!MyRendererList().empty())
        if (EnvironmentManager* env = EnvironmentManager::Instance()) {
            engine::Renderer* r = MyRendererList()[0];
            if (r->sharedMaterials().size() >= 2) {
                // The usual case, a model coming back from its pool: swap the one slot, copy no list.
                r->SetSharedMaterialAt(1, env->GrassMat());
            } else {
                auto materials = r->sharedMaterials();
                materials.resize(2);
                materials[1] = env->GrassMat();
                r->SetSharedMaterials(std::move(materials));
            }
        }
    MapModel::Show();
}

}  // namespace Orvik
