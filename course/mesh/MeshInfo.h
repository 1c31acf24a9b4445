#pragma once
// One sample of a road strip: its centre, its direction of travel and its two edge points, in the mesh
// maker's local space.

#include "engine/core/Math.h"

namespace Orvik {

struct MeshInfo {
    using Vector3 = engine::Vector3;

    MeshInfo() = default;
    explicit MeshInfo(Vector3 pos) : Pos(pos) {}
    MeshInfo(Vector3 pos, Vector3 direct) : Pos(pos), DirectVec(direct) {}
    MeshInfo(Vector3 pos, Vector3 right, Vector3 left) : Pos(pos), Right(right), Left(left) {}

    Vector3 Pos;
    Vector3 DirectVec;  // set by the caller; the makers do not read it
    Vector3 Right;
    Vector3 Left;

    float Width() const { return (Right - Pos).magnitude(); }
    Vector3 HorizontalVec() const { return (Right - Pos).normalized(); }
};

}  // namespace Orvik
