#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A collider from a mesh: its triangles as a surface, or their convex hull when convex (always so on a
// moving rigid body or as a trigger, which cannot use a bare surface). The mesh is borrowed and must outlive
// the collider; after changing it, call the mesh's MarkChanged and the collider follows in the next step.
class MeshCollider final : public Collider {
  public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;

    Mesh* sharedMesh() const { return mesh_; }
    void SetSharedMesh(Mesh* mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

    ShapeInfo shapeInfo() const override;

  private:
    Mesh* mesh_ = nullptr;
    bool convex_ = false;
};

}  // namespace engine
