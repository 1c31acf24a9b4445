/*
 * Supplies the two steps the inherited build calls, so that each sample after the first adds one
 * rim vertex and one triangle back to vertex 0.
 */
#include "course/mesh/FanMaker.h"

namespace Orvik {

void FanMaker::SetFirstPoint(const MeshInfo& s) {
    points.push_back(s.Pos);
    // Vertex 0 is the hub, vertex 1 the first rim point.
    vertices.push_back(isClockwise ? s.Right : s.Left);
    vertices.push_back(isClockwise ? s.Left : s.Right);
    uvs.emplace_back(1.0f, 0.0f);
    uvs.emplace_back(0.0f, 0.0f);
}

void FanMaker::CreateMesh(const MeshInfo& s) {
    vertices.push_back(isClockwise ? s.Left : s.Right);
    uvs.emplace_back(0.0f, xoffset);
    AdvanceAlongStrip();
    // k is the previous rim vertex and k + 1 the one just pushed. The second sample gives size 3
    // and k = 1, so the triangle is 0, 1, 2 clockwise and 0, 2, 1 otherwise; the swap follows the
    // change of edge.
    const auto k = static_cast<uint32_t>(vertices.size() - 2);
    centerTris.push_back(0);
    centerTris.push_back(isClockwise ? k : k + 1);
    centerTris.push_back(isClockwise ? k + 1 : k);
}

}  // namespace Orvik
