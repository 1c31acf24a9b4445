#pragma once
// Draws the mesh of the MeshFilter on its object with its materials (one per part of the mesh), and
// optionally a soft blob shadow on the ground under it.

#include "engine/render/Renderer.h"

namespace engine {

class Mesh;
class MeshFilter;

class MeshRenderer final : public Renderer {
  public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;

    // A soft dark ellipse under the object's box, where its lowest point is: the game's shadows. Drawn
    // only while shadow casting is on.
    bool blobShadow = false;
    float blobShadowScale = 1.4f;     // of the box's footprint
    float blobShadowOpacity = 0.45f;  // at the middle

    bool GetWorldBounds(Bounds& out) const override;
    const MeshFilter* meshFilter() const;
};

// The box around a local box after a transform (the usual centre-and-extents way).
Bounds TransformBounds(const Matrix4x4& m, const Bounds& local);
// The mesh's box from its vertices (Mesh::bounds() is only as fresh as its last RecalculateBounds).
Bounds ComputeMeshBounds(const Mesh& mesh);

}  // namespace engine
