#pragma once
// A tiny scene at the server level (no engine): a unit cube, a camera looking along +z, and the matrices,
// shared by the GL and the null server tests so both get the very same submissions.

#include <cmath>
#include <vector>

#include "platform/render/RenderServer.h"

namespace zandor_test {

using namespace platform::render;

inline Mat4 Translation(float x, float y, float z, float scale = 1.0f) {
    Mat4 m;
    m.m[0] = m.m[5] = m.m[10] = scale;
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

// A camera at `eye` looking along +z with y up: view space looks down -z, so z turns around.
inline Mat4 ViewFrom(float x, float y, float z) {
    Mat4 m;
    m.m[10] = -1;
    m.m[12] = -x;
    m.m[13] = -y;
    m.m[14] = z;
    return m;
}

inline Mat4 PerspectiveGl(float fovDeg, float aspect, float n, float f) {
    const float t = 1.0f / std::tan(fovDeg * 0.5f * 3.14159265f / 180.0f);
    Mat4 m;
    m.m[0] = t / aspect;
    m.m[5] = t;
    m.m[10] = (f + n) / (n - f);
    m.m[11] = -1;
    m.m[14] = 2 * f * n / (n - f);
    m.m[15] = 0;
    return m;
}

// A cube of side 1 around the origin with a normal per face (or none, for flat shading from the slopes);
// triangles clockwise seen from outside.
struct Cube {
    std::vector<Float3> positions;
    std::vector<Float3> normals;
    std::vector<uint32_t> indices;

    Cube() {
        const Float3 n[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
        for (const Float3& f : n) {
            // v = n x u, so every face winds as the one facing -z does: clockwise seen from outside.
            Float3 u = std::fabs(f.y) > 0.5f ? Float3{1, 0, 0} : Float3{0, 1, 0};
            Float3 v{f.y * u.z - f.z * u.y, f.z * u.x - f.x * u.z, f.x * u.y - f.y * u.x};  // n x u
            const auto base = static_cast<uint32_t>(positions.size());
            for (int c = 0; c < 4; ++c) {
                const float su = (c == 0 || c == 3) ? -0.5f : 0.5f;
                const float sv = (c < 2) ? -0.5f : 0.5f;
                positions.push_back({f.x * 0.5f + u.x * su + v.x * sv, f.y * 0.5f + u.y * su + v.y * sv,
                                     f.z * 0.5f + u.z * su + v.z * sv});
                normals.push_back(f);
            }
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }

    MeshData Data(bool withNormals) const {
        MeshData d;
        d.positions = positions.data();
        d.normals = withNormals ? normals.data() : nullptr;
        d.vertexCount = static_cast<uint32_t>(positions.size());
        d.indices = indices.data();
        d.indexCount = static_cast<uint32_t>(indices.size());
        return d;
    }
};

// A view of the whole surface from (0, 0, -3) looking along +z, with the sun shining the same way.
inline ViewDesc FrontView(int width, int height) {
    ViewDesc v;
    v.width = width;
    v.height = height;
    v.clearColorValue = {0.25f, 0.5f, 0.75f, 1};
    v.view = ViewFrom(0, 0, -3);
    v.projection = PerspectiveGl(45, static_cast<float>(width) / height, 0.3f, 1000);
    v.cameraPosition = {0, 0, -3};
    v.ambient = {0.2f, 0.2f, 0.2f};
    v.sun.enabled = true;
    v.sun.direction = {0, 0, 1};
    v.sun.color = {0.8f, 0.8f, 0.8f};
    return v;
}

// A square of side 2 * half facing -z at (x, y, z), as dynamic geometry.
inline void MakeQuad(std::vector<DynamicVertex>& v, std::vector<uint32_t>& i, float x, float y, float z,
                     float half, uint32_t color = 0xFFFFFFFFu) {
    v = {{{x - half, y - half, z}, {0, 0}, color},
         {{x - half, y + half, z}, {0, 1}, color},
         {{x + half, y + half, z}, {1, 1}, color},
         {{x + half, y - half, z}, {1, 0}, color}};
    i = {0, 1, 2, 0, 2, 3};
}

}  // namespace zandor_test
