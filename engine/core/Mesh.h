#pragma once
// Run-time mesh data shared by rendering and mesh colliders: vertices, texture coordinates, colours,
// normals and triangles. Rebuilt in place (the lists keep their capacity) so pooled road meshes do not
// allocate once a run is under way.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh {
  public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;  // three indices per triangle, clockwise seen from the front

    // Empties every list and keeps their storage.
    void Clear();
    // Smooth normals from the triangles (area weighted); the front is the clockwise side.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    // Any change to the lists must be followed by MarkChanged so renderers and colliders rebuild.
    void MarkChanged() { ++version_; }
    uint32_t version() const { return version_; }

  private:
    std::string name_;
    Bounds bounds_;
    uint32_t version_ = 0;
};

}  // namespace engine
