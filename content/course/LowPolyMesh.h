#pragma once
// Builds the flat-shaded low-poly models of the course: boxes, wedges and cylinders (cones when the top
// narrows to a point) merged into one mesh with vertex colours, in parts that draw with the renderer's
// materials in turn.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace content {

class LowPolyMesh {
  public:
    using Vector3 = engine::Vector3;
    using Color = engine::Color;
    using Quaternion = engine::Quaternion;

    // Later shapes go to a new part (the renderer's next material).
    void BeginPart();
    // Every face gets uv 0..1 across it.
    void AddBox(Vector3 center, Vector3 size, Color color, Quaternion rotation = Quaternion::identity());
    // A prism whose cross-section is a triangle with its ridge at the top of the box, running along x.
    void AddWedge(Vector3 center, Vector3 size, Color color, Quaternion rotation = Quaternion::identity());
    // Standing on `base`; a `topRadius` of 0 makes a cone.
    void AddCylinder(Vector3 base, float radius, float topRadius, float height, int sides, Color color);
    // A rough ball: two cones back to back around a band.
    void AddBall(Vector3 center, float radius, int sides, Color color);

    // The mesh with flat normals and bounds; `parts` gets the index ranges when there is more than one.
    std::shared_ptr<engine::Mesh> Build(const std::string& name,
                                        std::vector<engine::MeshFilter::SubMesh>* parts = nullptr) const;
    int PartCount() const { return static_cast<int>(partStarts.size()) + 1; }

  private:
    void Face(std::initializer_list<Vector3> corners, Color color,
              std::initializer_list<engine::Vector2> uvs = {});

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<engine::Vector2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    std::vector<uint32_t> partStarts;  // index where each part after the first begins
};

}  // namespace content
