#pragma once
// Holds the mesh a MeshRenderer on the same object draws. Meshes are shared (std::shared_ptr) between
// the objects made from one template; `mesh()` gives this object its own copy to edit at run time.
// Edit the mesh's lists, then call MarkChanged so the GPU copy is made again.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
  public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other) : Component(other), subMeshes(other.subMeshes), mesh_(other.mesh_) {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        own_ = false;
    }
    // This object's own mesh: a copy of the shared one made on first use, or a new empty mesh.
    Mesh* mesh();
    // Takes the mesh as this object's own.
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        own_ = true;
    }

    // Index ranges drawn with the renderer's materials in turn; empty: the whole mesh is one part.
    // When the renderer has more materials than parts, the extra ones draw the last part again.
    struct SubMesh {
        uint32_t indexStart = 0;
        uint32_t indexCount = 0;
    };
    std::vector<SubMesh> subMeshes;

  private:
    std::shared_ptr<Mesh> mesh_;
    bool own_ = false;
};

}  // namespace engine
