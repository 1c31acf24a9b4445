/*
 * Finds its sprite and tints it once, in Awake, by lamp type; Show and Hide then only switch the
 * renderer. Without an environment the sprite keeps its own colour, and without a sprite the calls
 * do nothing and IsShown answers false.
 */
#include "course/traffic/ObstacleLight.h"

#include "course/environment/EnvironmentManager.h"
#include "engine/render/SpriteRenderer.h"

namespace Orvik {

void ObstacleLight::Awake() {
    lightRenderer = GetComponent<engine::SpriteRenderer>();
    EnvironmentManager* env = EnvironmentManager::Instance();
    Environment* look = env ? env->MyEnvironment() : nullptr;
    if (lightRenderer && look)
        lightRenderer->color =
            type == LightType::Head ? look->obstacleHeadLightColor : look->obstacleBackLightColor;
}

void ObstacleLight::Show() {
    if (lightRenderer) lightRenderer->SetEnabled(true);
}

void ObstacleLight::Hide() {
    if (lightRenderer) lightRenderer->SetEnabled(false);
}

bool ObstacleLight::IsShown() const {
    return lightRenderer && lightRenderer->enabled();
}

}  // namespace Orvik
