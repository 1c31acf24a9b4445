/*
 * Holds a borrowed mesh and its convex flag; both setters call ShapeChanged, even when the value
 * is the same.
 */
#include "engine/physics/MeshCollider.h"

namespace engine {

void MeshCollider::SetSharedMesh(Mesh* mesh) {
    mesh_ = mesh;
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

Collider::ShapeInfo MeshCollider::shapeInfo() const {
    ShapeInfo info;
    info.kind = ShapeInfo::Kind::Mesh;
    info.mesh = mesh_;
    info.convex = convex_;
    return info;
}

}  // namespace engine
