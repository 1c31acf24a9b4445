#pragma once
// Collects small geometry that shares one state (a material, or a texture and clip rectangle) so it goes
// to the GPU in one draw call. Both servers use it, so the headless books count draw calls as the GPU does.

#include <cstdint>
#include <vector>

namespace platform::render {

template <class Vertex, class State>
class GeometryBatcher {
  public:
    explicit GeometryBatcher(uint32_t maxVertices = 65536) : maxVertices_(maxVertices) {
        vertices_.reserve(maxVertices);
        indices_.reserve(static_cast<size_t>(maxVertices) * 3 / 2);
    }

    // Whether the draw can join the open batch; when not, the caller flushes first.
    bool Accepts(const State& state, uint32_t vertexCount) const {
        if (vertices_.empty()) return true;
        return state == state_ && vertices_.size() + vertexCount <= maxVertices_;
    }

    // Appends with indices rebased onto the batch. A draw larger than the limit goes alone.
    void Append(const State& state, const Vertex* vertices, uint32_t vertexCount, const uint32_t* indices,
                uint32_t indexCount) {
        if (vertices_.empty()) state_ = state;
        const auto base = static_cast<uint32_t>(vertices_.size());
        vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
        for (uint32_t i = 0; i + 2 < indexCount; i += 3) {
            const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            // An index past the draw's own vertices would read another draw's geometry: drop the triangle.
            if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
            indices_.push_back(base + a);
            indices_.push_back(base + b);
            indices_.push_back(base + c);
        }
    }

    bool empty() const { return indices_.empty(); }
    const State& state() const { return state_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }

  private:
    uint32_t maxVertices_;
    State state_{};
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace platform::render
