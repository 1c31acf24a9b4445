/*
 * Turns a list of edge samples into one triangle mesh. Build clears the working lists, lets
 * SetFirstPoint lay the first vertices and CreateMesh add the rest sample by sample, then copies
 * the lists into the engine mesh and hands it to the filter and, on request, the collider. Both
 * steps are virtual, so a subclass changes the shape while the clearing and the hand-over stay
 * here. They share offset and xoffset, which makes the order of samples matter.
 */
#include "course/mesh/MeshMaker.h"

#include "engine/core/Debug.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Orvik {

// Copies the designer values only. The mesh, the lists and the component pointers start empty, so
// a copy finds its own components and makes its own mesh in Awake instead of redrawing the
// source's.
MeshMaker::MeshMaker(const MeshMaker& other)
    : MapObject(other),
      uScrollSpeed(other.uScrollSpeed),
      isClockwise(other.isClockwise),
      margin(other.margin) {}

void MeshMaker::Awake() {
    MapObject::Awake();
    meshFilter = GetComponent<engine::MeshFilter>();
    meshRenderer = GetComponent<engine::MeshRenderer>();
    meshCollider = GetComponent<engine::MeshCollider>();
    mesh = std::make_shared<engine::Mesh>("RoadMesh");
    if (meshFilter) meshFilter->SetMesh(mesh);
}

MeshInfo MeshMaker::MakeMesh(const std::vector<MeshInfo>& list, std::shared_ptr<engine::Material> mat,
                             bool hasCollider, float marginValue) {
    return Build(list, &mat, hasCollider, marginValue);
}

MeshInfo MeshMaker::MakeMesh(const std::vector<MeshInfo>& list, bool hasCollider, float marginValue) {
    return Build(list, nullptr, hasCollider, marginValue);
}

// A null `mat` means the renderer keeps its material; a pointer to an empty material is still
// passed on, which is why this takes a pointer and not just the shared pointer.
MeshInfo MeshMaker::Build(const std::vector<MeshInfo>& list, const std::shared_ptr<engine::Material>* mat,
                          bool hasCollider, float marginValue) {
    if (list.empty()) {
        // A caller bug, but a run must not stop for it: draw nothing.
        engine::Debug::LogError("error. mesh maker " + gameObject()->name() + " got no points");
        if (mesh) {
            mesh->Clear();
            mesh->MarkChanged();
        }
        return MeshInfo();
    }
    if (!mesh) mesh = std::make_shared<engine::Mesh>("RoadMesh");
    // Set before SetFirstPoint, which already writes margin into the first texture coordinates.
    margin = marginValue;
    points.clear();
    vertices.clear();
    uvs.clear();
    centerTris.clear();
    offset = 0;
    xoffset = 0;

    SetFirstPoint(list[0]);
    for (size_t i = 1; i < list.size(); ++i) {
        // The centre goes in before CreateMesh because AdvanceAlongStrip measures between the last
        // two entries.
        points.push_back(list[i].Pos);
        CreateMesh(list[i]);
    }

    mesh->Clear();
    mesh->vertices.assign(vertices.begin(), vertices.end());
    mesh->uv.assign(uvs.begin(), uvs.end());
    mesh->triangles.assign(centerTris.begin(), centerTris.end());
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    mesh->MarkChanged();
    if (meshFilter) meshFilter->SetMesh(mesh);
    if (mat && meshRenderer) meshRenderer->SetSharedMaterial(*mat);
    if (meshCollider) {
        if (hasCollider) {
            meshCollider->SetSharedMesh(mesh.get());
            meshCollider->SetConvex(true);
        }
        meshCollider->SetEnabled(hasCollider);
    }
    return list.back();
}

void MeshMaker::SetFirstPoint(const MeshInfo& s) {
    points.push_back(s.Pos);
    vertices.push_back(s.Right);
    vertices.push_back(s.Left);
    if (isClockwise) {
        uvs.emplace_back(1.0f, 0.0f);
        uvs.emplace_back(margin, 0.0f);
    } else {
        uvs.emplace_back(margin, 0.0f);
        uvs.emplace_back(1.0f, 0.0f);
    }
}

void MeshMaker::CreateMesh(const MeshInfo& s) {
    vertices.push_back(s.Right);
    vertices.push_back(s.Left);
    const float v = xoffset;
    if (isClockwise) {
        uvs.emplace_back(1.0f, v);
        uvs.emplace_back(margin, v);
    } else {
        uvs.emplace_back(margin, v);
        uvs.emplace_back(1.0f, v);
    }
    AdvanceAlongStrip();
    const auto o = static_cast<uint32_t>(offset);
    // offset is the first vertex of the previous row. At 0 the rows are 0, 1 and 2, 3, giving
    // triangles 0, 1, 2 and 1, 3, 2, which share the edge 1-2.
    centerTris.insert(centerTris.end(), {o, o + 1, o + 2, o + 1, o + 3, o + 2});
    offset += 2;
}

void MeshMaker::AdvanceAlongStrip() {
    const size_t n = points.size();
    // With uScrollSpeed 12, centres 6 apart add 0.5. The speed must not be zero.
    if (n >= 2) xoffset += (points[n - 1] - points[n - 2]).magnitude() / uScrollSpeed;
}

}  // namespace Orvik
