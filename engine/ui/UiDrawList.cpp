#include "engine/ui/UiDrawList.h"

#include <algorithm>

namespace engine {

uint32_t PackUiColor(Color c) {
    auto byte = [](float v) -> uint32_t {
        return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

void UiDrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

void UiDrawList::Use(UiTextureRef texture, const UiClipRect& clip) {
    if (!batches.empty() && batches.back().texture == texture && batches.back().clip == clip) return;
    if (!batches.empty() && batches.back().vertexCount == 0) {
        // An empty batch is simply retargeted.
        batches.back().texture = texture;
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

uint32_t UiDrawList::AddVertex(Vector2 screen, Vector2 uv, uint32_t color) {
    if (batches.empty()) Use({}, {});
    UiDrawBatch& b = batches.back();
    vertices.push_back({screen, uv, color});
    return b.vertexCount++;
}

void UiDrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    UiDrawBatch& batch = batches.back();
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    batch.indexCount += 3;
}

}  // namespace engine
