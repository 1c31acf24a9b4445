#pragma once
// Geometry that sprites, particles, trails and 3D text make on the CPU for one camera, in world space.
// Each piece has one material and texture, so the render system can sort it and the server batch it.
// The lists keep their capacity from frame to frame.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "platform/render/RenderTypes.h"

namespace engine {

class Material;
class MaterialPropertyBlock;
class Texture;

// Where the camera is and which way it looks, for pieces that face it.
struct CameraFacing {
    Vector3 position;
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    Vector3 forward{0, 0, 1};
};

class DynamicGeometry {
  public:
    struct Piece {
        uint32_t firstVertex = 0, vertexCount = 0;
        uint32_t firstIndex = 0, indexCount = 0;
        const Material* material = nullptr;  // null: the renderer kind's default look
        const MaterialPropertyBlock* block = nullptr;
        const Texture* texture = nullptr;  // replaces the material's "_MainTex" when set
        int glyphPage = -1;                // a page of the text atlas instead of a texture
        Color tint = Color::white();       // multiplies the material colour
    };

    DynamicGeometry() {
        vertices_.reserve(4096);
        indices_.reserve(6144);
        pieces_.reserve(64);
    }

    void Begin(const Material* material, const Texture* texture = nullptr, Color tint = Color::white(),
               int glyphPage = -1, const MaterialPropertyBlock* block = nullptr) {
        Piece p;
        p.firstVertex = static_cast<uint32_t>(vertices_.size());
        p.firstIndex = static_cast<uint32_t>(indices_.size());
        p.material = material;
        p.block = block;
        p.texture = texture;
        p.glyphPage = glyphPage;
        p.tint = tint;
        pieces_.push_back(p);
    }
    // Indices are relative to the piece's first vertex.
    uint32_t AddVertex(Vector3 position, Vector2 uv, uint32_t packedColor) {
        const auto index = static_cast<uint32_t>(vertices_.size()) - pieces_.back().firstVertex;
        vertices_.push_back({{position.x, position.y, position.z}, {uv.x, uv.y}, packedColor});
        return index;
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices_.insert(indices_.end(), {a, b, c}); }
    // Corners bottom-left, top-left, top-right, bottom-right as seen from the front (clockwise).
    void AddQuad(Vector3 bl, Vector3 tl, Vector3 tr, Vector3 br, Vector2 uvMin, Vector2 uvMax,
                 uint32_t color) {
        const uint32_t a = AddVertex(bl, uvMin, color);
        AddVertex(tl, {uvMin.x, uvMax.y}, color);
        AddVertex(tr, uvMax, color);
        AddVertex(br, {uvMax.x, uvMin.y}, color);
        AddTriangle(a, a + 1, a + 2);
        AddTriangle(a, a + 2, a + 3);
    }
    void End() {
        Piece& p = pieces_.back();
        p.vertexCount = static_cast<uint32_t>(vertices_.size()) - p.firstVertex;
        p.indexCount = static_cast<uint32_t>(indices_.size()) - p.firstIndex;
        if (p.indexCount == 0) pieces_.pop_back();
    }
    void Clear() {
        vertices_.clear();
        indices_.clear();
        pieces_.clear();
    }

    const std::vector<platform::render::DynamicVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Piece>& pieces() const { return pieces_; }

    static uint32_t Pack(Color c) { return platform::render::PackColor(c.r, c.g, c.b, c.a); }

  private:
    std::vector<platform::render::DynamicVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Piece> pieces_;
};

}  // namespace engine
