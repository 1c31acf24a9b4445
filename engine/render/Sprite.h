#pragma once
// A picture cut from a texture: its rectangle in pixels, the pivot it turns about and how many pixels
// make one world unit.

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture;

class Sprite {
  public:
    // `rect` in texture pixels from the bottom-left; `pivot` normalised within the rectangle.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    // The whole texture, pivot in the middle.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vector2 normalizedPivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // The rectangle in uv.
    Vector2 uvMin() const;
    Vector2 uvMax() const;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

  private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100;
    std::string name_;
};

}  // namespace engine
