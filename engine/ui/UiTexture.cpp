/*
 * Holds RGBA pixels in memory and gives each texture an id and a version by which a renderer can
 * track its copy. Destroyed textures leave their id in a shared list that TakeReleasedIds empties.
 * UiSprite adds a rectangle and border on top of a shared texture.
 */
#include "engine/ui/UiTexture.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
uint64_t nextTextureId = 1;
std::vector<uint64_t>& ReleasedIds() {
    static std::vector<uint64_t> ids;
    return ids;
}
uint8_t ToByte(float v) {
    // Adding 0.5 rounds to nearest: 0.5 becomes 128, and 1.0 stays 255 after truncation.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

UiTexture::UiTexture(int width, int height) : width_(width), height_(height), id_(nextTextureId++) {
    // Checked before the allocation, where a negative size would turn into a huge one.
    if (width <= 0 || height <= 0) throw std::invalid_argument("UiTexture: size must be positive");
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
}

UiTexture::~UiTexture() {
    ReleasedIds().push_back(id_);
}

void UiTexture::TakeReleasedIds(std::vector<uint64_t>& out) {
    out.swap(ReleasedIds());
    // The swap left the caller's old contents in the shared list; without this they would be
    // reported as released next time.
    ReleasedIds().clear();
}

// Points outside are ignored. The version is not raised here, so call MarkChanged once after a run
// of changes.
void UiTexture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color UiTexture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::shared_ptr<UiSprite> UiSprite::FromTexture(std::shared_ptr<UiTexture> texture, Vector4 border,
                                                float pixelsPerUnit) {
    auto s = std::make_shared<UiSprite>();
    if (texture)
        s->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->texture = std::move(texture);
    s->border = border;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    return s;
}

Rect UiSprite::uvRect() const {
    if (!texture) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // A 16 by 32 rectangle at (8, 0) in a 64 by 64 texture gives 0.125, 0, 0.25, 0.5.
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace engine
