#pragma once
// A placed object drawn by a sprite (lamps, lights): shown, hidden and given another picture.

#include <memory>

#include "framework/core/MapObject.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Orvik {

class SpriteMapObject : public MapObject {
  public:
    SpriteMapObject() = default;
    SpriteMapObject(const SpriteMapObject& other) : MapObject(other) {}

    void Show() override;
    void Hide() override;
    void UpdateState(bool isShow) { isShow ? Show() : Hide(); }
    void ChangeSprite(std::shared_ptr<engine::Sprite> sprite);
    engine::SpriteRenderer* MySprite() const { return spriteRenderer; }

  protected:
    void Awake() override;

  private:
    engine::SpriteRenderer* spriteRenderer = nullptr;
};

}  // namespace Orvik
