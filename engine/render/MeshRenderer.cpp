/*
 * Computes boxes around meshes, locally from the vertices and in the world through the object's
 * matrix, and reports no box when there is no filter, mesh or vertex.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    const Vector3 c = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    Vector3 ext;
    // Absolute matrix entries add up the worst case per axis, so the result encloses the turned
    // box: extents (1, 2, 3) turned 90 degrees about z become (2, 1, 3).
    for (int row = 0; row < 3; ++row)
        ext[row] =
            std::fabs(m.at(row, 0)) * e.x + std::fabs(m.at(row, 1)) * e.y + std::fabs(m.at(row, 2)) * e.z;
    Bounds b;
    b.center = c;
    b.extents = ext;
    return b;
}

Bounds ComputeMeshBounds(const Mesh& mesh) {
    Bounds b;
    if (mesh.vertices.empty()) return b;
    Vector3 mn = mesh.vertices[0], mx = mesh.vertices[0];
    for (const Vector3& v : mesh.vertices) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    b.SetMinMax(mn, mx);
    return b;
}

const MeshFilter* MeshRenderer::meshFilter() const {
    return gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
}

bool MeshRenderer::GetWorldBounds(Bounds& out) const {
    const MeshFilter* filter = meshFilter();
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->vertices.empty()) return false;
    out = TransformBounds(transform()->localToWorldMatrix(), ComputeMeshBounds(*filter->sharedMesh()));
    return true;
}

}  // namespace engine
