/*
 * Collects flat-shaded shapes as triangles and hands them over as an engine mesh. The shape
 * methods only work out corner points; Face alone writes the vertex arrays and the index list,
 * which keeps positions, normals, colours and uvs the same length. BeginPart marks a place in the
 * index list, and Build turns those marks into ranges, so it has to be called before the shapes
 * that belong to the new part. Build copies the arrays and leaves the builder unchanged, so more
 * shapes can be added and built again.
 */
#include "content/course/LowPolyMesh.h"

#include <cmath>

namespace content {

using engine::Vector2;

// Stores a count of indices, not of triangles or vertices. Called before any shape, it leaves an
// empty first part, which still takes up a material.
void LowPolyMesh::BeginPart() {
    partStarts.push_back(static_cast<uint32_t>(triangles.size()));
}

// A convex polygon, its corners clockwise seen from the front (the engine's front side).
void LowPolyMesh::Face(std::initializer_list<Vector3> corners, Color color,
                       std::initializer_list<Vector2> faceUvs) {
    const auto base = static_cast<uint32_t>(vertices.size());
    const Vector3* c = corners.begin();
    // Taken from the first three corners, so a face needs at least three, those three must not lie
    // on one line, and the others must lie in their plane.
    const Vector3 n = Vector3::Cross(c[1] - c[0], c[2] - c[0]).normalized();
    // A uv list whose length differs from the corner count is ignored, and the vertices get a
    // default uv.
    const Vector2* uv = faceUvs.size() == corners.size() ? faceUvs.begin() : nullptr;
    // Corners are added anew for each face, even where faces touch; a shared vertex could hold
    // only one normal and the edges would lose their flat shading.
    for (size_t i = 0; i < corners.size(); ++i) {
        vertices.push_back(c[i]);
        normals.push_back(n);
        colors.push_back(color);
        uvs.push_back(uv ? uv[i] : Vector2());
    }
    // A fan around the first corner: four corners give (0, 1, 2) and (0, 2, 3), each shifted by
    // `base`.
    for (uint32_t i = 1; i + 1 < corners.size(); ++i)
        triangles.insert(triangles.end(), {base, base + i, base + i + 1});
}

void LowPolyMesh::AddBox(Vector3 center, Vector3 size, Color color, Quaternion rotation) {
    const Vector3 h = size * 0.5f;
    // Maps signs to a corner: scaled by the half size, turned about the centre, then moved. With
    // size (2, 4, 6), p(1, 1, -1) is (1, 2, -3) from the centre before rotation.
    auto p = [&](float x, float y, float z) {
        return center + rotation * Vector3(x * h.x, y * h.y, z * h.z);
    };
    const std::initializer_list<Vector2> quad = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Face({p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1)}, color, quad);      // top
    Face({p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1)}, color, quad);  // bottom
    Face({p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1)}, color, quad);  // back (-z)
    Face({p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1)}, color, quad);      // front (+z)
    Face({p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1)}, color, quad);  // left (-x)
    Face({p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1)}, color, quad);      // right (+x)
}

void LowPolyMesh::AddWedge(Vector3 center, Vector3 size, Color color, Quaternion rotation) {
    const Vector3 h = size * 0.5f;
    auto p = [&](float x, float y, float z) {
        return center + rotation * Vector3(x * h.x, y * h.y, z * h.z);
    };
    // The ridge points have z = 0, so the two slopes meet above the middle of the depth and no top
    // face is needed.
    Face({p(-1, -1, -1), p(-1, 1, 0), p(1, 1, 0), p(1, -1, -1)}, color);    // slope facing -z
    Face({p(1, -1, 1), p(1, 1, 0), p(-1, 1, 0), p(-1, -1, 1)}, color);      // slope facing +z
    Face({p(-1, -1, 1), p(-1, 1, 0), p(-1, -1, -1)}, color);                // gable -x
    Face({p(1, -1, -1), p(1, 1, 0), p(1, -1, 1)}, color);                   // gable +x
    Face({p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1)}, color);  // bottom
}

void LowPolyMesh::AddCylinder(Vector3 base, float radius, float topRadius, float height, int sides,
                              Color color) {
    const Vector3 top = base + Vector3(0, height, 0);
    auto ring = [&](float r, float y, int i) {
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        return base + Vector3(std::cos(a) * r, y, std::sin(a) * r);
    };
    // Each side adds its wall, a slice of the top and a slice of the bottom, so six sides with a
    // flat top give 60 vertices and 24 triangles.
    for (int i = 0; i < sides; ++i) {
        const Vector3 b0 = ring(radius, 0, i), b1 = ring(radius, 0, i + 1);
        // With a top radius of 0, t0 and t1 would be the same point and the wall's normal would
        // come from a zero cross product, so a cone uses one triangle per side.
        if (topRadius > 0) {
            const Vector3 t0 = ring(topRadius, height, i), t1 = ring(topRadius, height, i + 1);
            Face({b0, t0, t1, b1}, color);
            Face({top, t1, t0}, color);
        } else {
            Face({b0, top, b1}, color);
        }
        Face({base, b0, b1}, color);
    }
}

void LowPolyMesh::AddBall(Vector3 center, float radius, int sides, Color color) {
    const float band = radius * 0.35f;
    auto ring = [&](float r, float y, int i) {
        // The comparison counts as 0 or 1, so the upper ring is turned by half a step. With six
        // sides the lower points are at 0, 60, 120 degrees and the upper ones at 30, 90, 150,
        // which makes the band a zigzag of triangles.
        const float a =
            2.0f * engine::Mathf::PI * (static_cast<float>(i) + 0.5f * (y > 0)) / static_cast<float>(sides);
        return center + Vector3(std::cos(a) * r, y, std::sin(a) * r);
    };
    const Vector3 north = center + Vector3(0, radius, 0), south = center - Vector3(0, radius, 0);
    for (int i = 0; i < sides; ++i) {
        const Vector3 l0 = ring(radius, -band, i), l1 = ring(radius, -band, i + 1);
        const Vector3 u0 = ring(radius, band, i), u1 = ring(radius, band, i + 1);
        Face({l0, u0, l1}, color);
        Face({l1, u0, u1}, color);
        Face({u0, north, u1}, color);
        Face({south, l0, l1}, color);
    }
}

std::shared_ptr<engine::Mesh> LowPolyMesh::Build(const std::string& name,
                                                 std::vector<engine::MeshFilter::SubMesh>* parts) const {
    auto mesh = std::make_shared<engine::Mesh>(name);
    mesh->vertices = vertices;
    mesh->normals = normals;
    mesh->uv = uvs;
    mesh->colors = colors;
    mesh->triangles = triangles;
    // Needs the vertices in place, so it follows the copies.
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    if (parts) {
        parts->clear();
        // With a single part the list stays empty instead of holding one range over everything.
        if (!partStarts.empty()) {
            // Each mark closes one range and opens the next; the last range runs to the end. A
            // box, BeginPart and a wedge give {0, 36} and {36, 24}.
            uint32_t start = 0;
            for (uint32_t next : partStarts) {
                parts->push_back({start, next - start});
                start = next;
            }
            parts->push_back({start, static_cast<uint32_t>(triangles.size()) - start});
        }
    }
    return mesh;
}

}  // namespace content
