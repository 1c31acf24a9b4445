#pragma once
// What the interface looks like this frame, ready for the renderer's interface pass: screen-space
// triangles in pixels (origin bottom-left), grouped into batches that share a texture and a clip rectangle.
// Batches are in drawing order; later ones cover earlier ones. Colours are straight-alpha RGBA8 with red in
// the lowest byte, multiplied with the texture.
//
// A batch's texture is either none (plain white), an interface texture (UiTexture, RGBA8, row 0 at the
// bottom) or a page of the shared glyph atlas (coverage only: white with alpha = coverage, row 0 at the
// top; the glyph quads' v already counts from the top).

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class UiTexture;

struct UiDrawVertex {
    Vector2 position;
    Vector2 uv;
    uint32_t color = 0xFFFFFFFFu;
};

struct UiTextureRef {
    const UiTexture* texture = nullptr;
    int glyphPage = -1;
    bool isGlyphPage() const { return glyphPage >= 0; }
    bool operator==(const UiTextureRef&) const = default;
};

struct UiClipRect {
    bool enabled = false;
    Rect rect;  // screen pixels
    bool operator==(const UiClipRect& o) const {
        return enabled == o.enabled &&
               (!enabled || (rect.x == o.rect.x && rect.y == o.rect.y && rect.width == o.rect.width &&
                             rect.height == o.rect.height));
    }
};

struct UiDrawBatch {
    UiTextureRef texture;
    UiClipRect clip;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;  // indices count from the batch's first vertex
};

uint32_t PackUiColor(Color c);

class UiDrawList {
  public:
    std::vector<UiDrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawBatch> batches;

    // Empties the lists and keeps their storage.
    void Clear();
    // Starts a new batch unless the last one already has this texture and clip.
    void Use(UiTextureRef texture, const UiClipRect& clip);
    // Adds a vertex to the current batch; answers its index within the batch.
    uint32_t AddVertex(Vector2 screen, Vector2 uv, uint32_t color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace engine
