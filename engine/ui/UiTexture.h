#pragma once
// Pixels made on the CPU for the interface (procedural panels, rings, icons). The renderer uploads them
// the first time they are drawn and again whenever `version` changes. Row 0 is the bottom row, as the
// engine's texture coordinates grow upwards.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class UiTexture {
  public:
    enum class Filter : uint8_t { Point, Bilinear };

    UiTexture(int width, int height);
    ~UiTexture();
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA8, straight alpha, width * height * 4 bytes, bottom row first.
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    // Call after changing the pixels so the renderer uploads them again.
    void MarkChanged() { ++version_; }
    uint64_t version() const { return version_; }
    // Unique for the life of the process; the renderer keys its GPU copy on it.
    uint64_t id() const { return id_; }
    Filter filter = Filter::Bilinear;

    // Ids of textures destroyed since the last call, so the renderer can free their GPU copies.
    static void TakeReleasedIds(std::vector<uint64_t>& out);

  private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    uint64_t id_;
};

// A rectangle of a texture with a nine-slice border, in texture pixels.
struct UiSprite {
    std::shared_ptr<UiTexture> texture;
    Rect rect;                   // pixels of the texture; the whole texture when made by FromTexture
    Vector4 border;              // left, bottom, right, top in pixels (x, y, z, w)
    float pixelsPerUnit = 1.0f;  // texture pixels per canvas unit for sliced borders

    static std::shared_ptr<UiSprite> FromTexture(std::shared_ptr<UiTexture> texture, Vector4 border = {},
                                                 float pixelsPerUnit = 1.0f);
    // The sprite's texture coordinates (0..1, v up).
    Rect uvRect() const;
};

}  // namespace engine
