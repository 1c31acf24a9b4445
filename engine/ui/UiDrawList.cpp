/*
 * Collects vertices and indices into shared arrays and cuts them into batches wherever the texture
 * or clip changes. Use picks the batch, AddVertex fills it and AddTriangle joins vertices already
 * added to that same batch.
 */
#include "engine/ui/UiDrawList.h"

namespace engine {

bool SameClip(const UiClip& a, const UiClip& b) {
    // With clipping off on both sides the rectangles have no effect, so they are not compared.
    if (a.enabled != b.enabled) return false;
    return !a.enabled || (a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.width == b.rect.width &&
                          a.rect.height == b.rect.height);
}

void UiDrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

void UiDrawList::Use(UiTextureRef texture, const UiClip& clip) {
    if (!batches.empty() && batches.back().texture == texture && SameClip(batches.back().clip, clip)) return;
    if (!batches.empty() && batches.back().vertexCount == 0) {
        // An empty batch is simply retargeted.
        batches.back().texture = texture;
        // firstVertex and firstIndex still hold, since nothing was added after the batch was
        // opened.
        batches.back().clip = clip;
        return;
    }
    UiDrawBatch b;
    b.texture = texture;
    b.clip = clip;
    b.firstVertex = static_cast<uint32_t>(vertices.size());
    b.firstIndex = static_cast<uint32_t>(indices.size());
    batches.push_back(b);
}

uint32_t UiDrawList::AddVertex(Vector2 screen, Vector2 uv, Color color) {
    if (batches.empty()) Use({}, {});
    UiDrawBatch& b = batches.back();
    vertices.push_back({screen, uv, color});
    // Answers the count before the increment: in a batch with firstVertex 8, the vertex stored at
    // vertices[8] gets index 0.
    return b.vertexCount++;
}

void UiDrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    // Needs an open batch, so the vertices must be added first.
    UiDrawBatch& batch = batches.back();
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    batch.indexCount += 3;
}

}  // namespace engine
