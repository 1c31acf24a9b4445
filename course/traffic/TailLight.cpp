/*
 * Moves the lamps as a group through this object's own transform and switches all sprites found in
 * Awake together, those on inactive children included.
 */
#include "course/traffic/TailLight.h"

#include "engine/render/SpriteRenderer.h"

namespace Orvik {

void TailLight::Awake() {
    lights = GetComponentsInChildren<engine::SpriteRenderer>(true);
}

void TailLight::UpdatePosition(engine::Vector3 localPos) {
    transform()->SetLocalPosition(localPos);
}

void TailLight::UpdateState(bool isShow) {
    for (engine::SpriteRenderer* light : lights) light->SetEnabled(isShow);
}

}  // namespace Orvik
