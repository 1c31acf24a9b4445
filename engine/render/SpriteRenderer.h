#pragma once
// Draws a sprite as a flat picture in its object's x-y plane, seen from the -z side (a camera looking
// along +z sees it the right way round). Blended, so it sorts with the other see-through draws.

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public DynamicRenderer {
  public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other) = default;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    // Turn to face the camera instead of following the object's rotation.
    bool billboard = false;

    bool GetWorldBounds(Bounds& out) const override;
    void BuildGeometry(const CameraFacing& camera, DynamicGeometry& out) const override;

  private:
    std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
