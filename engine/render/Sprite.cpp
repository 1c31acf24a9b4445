/*
 * Describes a rectangle cut from a texture and converts it from pixels to uv, falling back to the
 * full 0 to 1 range when there is no texture.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // size() divides by this, so zero or less becomes 100.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    // The size is read before the move below empties the pointer.
    const float w = texture ? static_cast<float>(texture->width()) : 1.0f;
    const float h = texture ? static_cast<float>(texture->height()) : 1.0f;
    return Create(std::move(texture), Rect{0, 0, w, h}, {0.5f, 0.5f}, pixelsPerUnit);
}

Vector2 Sprite::uvMin() const {
    if (!texture_) return {0, 0};
    // A rectangle at x 64, 32 wide, in a texture 256 wide starts at u 0.25 and ends at 0.375.
    return {rect_.x / texture_->width(), rect_.y / texture_->height()};
}

Vector2 Sprite::uvMax() const {
    if (!texture_) return {1, 1};
    return {(rect_.x + rect_.width) / texture_->width(), (rect_.y + rect_.height) / texture_->height()};
}

}  // namespace engine
