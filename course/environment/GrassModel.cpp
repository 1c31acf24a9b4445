/*
 * Gives the first renderer the level's shared grass material before the base class turns the
 * renderers and collider on.
 */
#include "course/environment/GrassModel.h"

#include "course/environment/EnvironmentManager.h"
#include "engine/render/Renderer.h"

namespace Orvik {

void GrassModel::Show() {
    if (!MyRendererList().empty())
        if (EnvironmentManager* env = EnvironmentManager::Instance())
            MyRendererList()[0]->SetSharedMaterial(env->GrassMat());
    MapModel::Show();
}

}  // namespace Orvik
