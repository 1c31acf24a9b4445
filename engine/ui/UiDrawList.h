#pragma once
// What the interface looks like this frame, ready for the render system's interface pass: screen-space
// triangles in pixels (origin bottom-left), grouped into batches that share a texture and a clip rectangle.
// Batches are in drawing order; later ones cover earlier ones.
//
// A batch's texture is either none (plain white), a render-facade texture, or a page of the shared glyph
// atlas (coverage only: white with alpha = coverage; the glyph quads' v counts from the page's top row).

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class Texture;

struct UiTextureRef {
    const Texture* texture = nullptr;
    int glyphPage = -1;
    bool isGlyphPage() const { return glyphPage >= 0; }
    bool operator==(const UiTextureRef&) const = default;
};

bool SameClip(const UiClip& a, const UiClip& b);

struct UiDrawBatch {
    UiTextureRef texture;
    UiClip clip;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;  // indices count from the batch's first vertex
};

class UiDrawList {
  public:
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawBatch> batches;

    // Empties the lists and keeps their storage.
    void Clear();
    // Starts a new batch unless the last one already has this texture and clip.
    void Use(UiTextureRef texture, const UiClip& clip);
    // Adds a vertex to the current batch; answers its index within the batch.
    uint32_t AddVertex(Vector2 screen, Vector2 uv, Color color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace engine
