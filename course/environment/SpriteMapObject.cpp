#include "course/environment/SpriteMapObject.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Orvik {

void SpriteMapObject::Awake() {
    // Found first: the base hook may hide the object, which needs the renderer.
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    MapObject::Awake();
}

void SpriteMapObject::Show() {
    if (spriteRenderer) spriteRenderer->SetEnabled(true);
}

void SpriteMapObject::Hide() {
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
}

void SpriteMapObject::ChangeSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (spriteRenderer) spriteRenderer->SetSprite(std::move(sprite));
}

}  // namespace Orvik
