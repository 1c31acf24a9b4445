#pragma once
// Builds a road strip at run time between the right and left edges of sampled points (turn fillers,
// roundabouts, lane markings). Pooled; every build starts from empty lists and reuses their storage.

#include <memory>
#include <vector>

#include "course/mesh/MeshInfo.h"
#include "engine/core/Mesh.h"
#include "framework/core/MapObject.h"

namespace engine {
class Material;
class MeshFilter;
class MeshRenderer;
class MeshCollider;
}  // namespace engine

namespace Orvik {

class MeshMaker : public MapObject {
  public:
    MeshMaker() = default;
    MeshMaker(const MeshMaker& other);

    // Builds the whole mesh from the samples (at least one), gives the renderer `mat` and answers the
    // last sample. The course never asks for a collider; with one, the mesh collider gets the mesh.
    MeshInfo MakeMesh(const std::vector<MeshInfo>& list, std::shared_ptr<engine::Material> mat,
                      bool hasCollider, float margin);
    // The same, keeping the renderer's material.
    MeshInfo MakeMesh(const std::vector<MeshInfo>& list, bool hasCollider, float margin);
    void UpdateDirect(bool clockwise) { isClockwise = clockwise; }

    const engine::Mesh& BuiltMesh() const { return *mesh; }
    std::shared_ptr<engine::Mesh> SharedBuiltMesh() const { return mesh; }

    // Designer values.
    float uScrollSpeed = 12;  // world length per unit of texture coordinate along the strip
    bool isClockwise = true;
    float margin = 0.02f;  // texture coordinate across the strip at the second edge

  protected:
    void Awake() override;
    virtual void CreateMesh(const MeshInfo& meshInfo);
    virtual void SetFirstPoint(const MeshInfo& meshInfo);
    // The texture coordinate along the strip advances by the distance between the last two centres.
    void AdvanceAlongStrip();

    std::vector<engine::Vector3> points;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    std::vector<uint32_t> centerTris;
    std::shared_ptr<engine::Mesh> mesh;
    int offset = 0;
    float xoffset = 0;

  private:
    MeshInfo Build(const std::vector<MeshInfo>& list, const std::shared_ptr<engine::Material>* mat,
                   bool hasCollider, float margin);
    engine::MeshFilter* meshFilter = nullptr;
    engine::MeshRenderer* meshRenderer = nullptr;
    engine::MeshCollider* meshCollider = nullptr;
};

}  // namespace Orvik
