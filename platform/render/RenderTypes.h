#pragma once
// Plain data the render servers take: no engine types, no GL types. Matrices are column-major (GL order),
// colours are linear RGBA floats 0..1, pixels count from the bottom-left corner of their target.

#include <cstdint>

namespace platform::render {

struct Float2 {
    float x = 0, y = 0;
};
struct Float3 {
    float x = 0, y = 0, z = 0;
};
struct Float4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Float4&) const = default;
};
// Column-major: m[column * 4 + row].
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// Handles; 0 is "none" (a mesh that draws nothing, the built-in white texture, the screen).
using MeshId = uint32_t;
using TextureId = uint32_t;
using TargetId = uint32_t;

// How a surface is shaded and blended.
enum class ShaderKind : uint8_t {
    Lit,          // opaque; ambient + directional + spot lights, fog
    Unlit,        // opaque; colour only, fog
    Transparent,  // lit, alpha blended, no depth writes, drawn after the opaque ones
    Sprite,       // unlit, alpha blended, both faces, no depth writes (sprites, particles, trails, text)
};

enum class BlendMode : uint8_t { Alpha, Additive };

struct MaterialState {
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Alpha;  // for the blended kinds
    bool doubleSided = false;
    Float4 color{1, 1, 1, 1};      // "_Color", multiplied with the vertex colour and the texture
    TextureId texture = 0;         // "_MainTex"; 0 = white
    Float4 textureST{1, 1, 0, 0};  // uv * (x, y) + (z, w)
    bool operator==(const MaterialState&) const = default;
};

// Pixel format of a texture. Coverage textures (glyph atlases) read as white with alpha = coverage.
enum class TextureFormat : uint8_t { RGBA8, Coverage8 };
enum class TextureFilter : uint8_t { Point, Bilinear, Trilinear };
enum class TextureWrap : uint8_t { Repeat, Clamp };

struct TextureDesc {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA8;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;
};

// Mesh data for an upload; the server copies it. Normals, colours and uvs may be null (flat normals are
// then derived per face, colours are white, uvs zero). Triangles are clockwise seen from the front.
struct MeshData {
    const Float3* positions = nullptr;
    const Float3* normals = nullptr;
    const Float4* colors = nullptr;
    const Float2* uvs = nullptr;
    uint32_t vertexCount = 0;
    const uint32_t* indices = nullptr;
    uint32_t indexCount = 0;
};

struct DirectionalLight {
    bool enabled = false;
    Float3 direction{0, -1, 0};  // the way the light travels
    Float3 color{1, 1, 1};       // already multiplied by the intensity
};

struct SpotLight {
    Float3 position;
    Float3 direction{0, 0, 1};
    Float3 color{1, 1, 1};  // already multiplied by the intensity
    float range = 10;
    float spotAngle = 30;  // full cone angle, degrees
};

struct Fog {
    bool enabled = false;
    Float3 color{0.5f, 0.5f, 0.5f};
    float start = 0;  // linear, by distance along the view direction
    float end = 300;
};

constexpr int kMaxSpotLights = 4;

// One camera's pass over one target.
struct ViewDesc {
    TargetId target = 0;                      // 0 = the screen
    int x = 0, y = 0, width = 0, height = 0;  // viewport in target pixels
    bool clearColor = true;
    Float4 clearColorValue{0, 0, 0, 1};
    bool clearDepth = true;
    Mat4 view;
    Mat4 projection;
    Float3 cameraPosition;
    Float3 ambient{0.4f, 0.4f, 0.4f};
    DirectionalLight sun;
    SpotLight spots[kMaxSpotLights];
    int spotCount = 0;
    Fog fog;
};

struct MeshDraw {
    MeshId mesh = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;  // 0 = to the end of the mesh
    Mat4 model;
    MaterialState material;
};

// One mesh drawn at many places with one material: one draw call (instanced).
struct MeshInstancesDraw {
    MeshId mesh = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;  // 0 = to the end of the mesh
    const Mat4* models = nullptr;
    uint32_t instanceCount = 0;
    MaterialState material;
};

// Whether a model matrix turns the triangles' winding around (an odd number of negative scales).
inline bool MirrorsWinding(const Mat4& m) {
    const float* a = m.m;
    const float det = a[0] * (a[5] * a[10] - a[9] * a[6]) - a[4] * (a[1] * a[10] - a[9] * a[2]) +
                      a[8] * (a[1] * a[6] - a[5] * a[2]);
    return det < 0;
}

// World-space geometry made on the CPU each frame (sprites, particles, trails, 3D text, blob shadows).
// Consecutive draws with the same material become one draw call.
struct DynamicVertex {
    Float3 position;
    Float2 uv;
    uint32_t color = 0xFFFFFFFFu;  // RGBA8, red in the lowest byte
};

struct DynamicDraw {
    const DynamicVertex* vertices = nullptr;
    uint32_t vertexCount = 0;
    const uint32_t* indices = nullptr;  // relative to this draw's first vertex
    uint32_t indexCount = 0;
    MaterialState material;
};

// Screen-space geometry of the interface pass, in pixels of the screen with the origin at the bottom left.
struct UiVertex {
    Float2 position;
    Float2 uv;
    uint32_t color = 0xFFFFFFFFu;  // RGBA8, red in the lowest byte
};

struct ClipRect {
    bool enabled = false;
    int x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom-left
    bool operator==(const ClipRect&) const = default;
};

struct UiDraw {
    const UiVertex* vertices = nullptr;
    uint32_t vertexCount = 0;
    const uint32_t* indices = nullptr;  // relative to this draw's first vertex
    uint32_t indexCount = 0;
    TextureId texture = 0;
    ClipRect clip;
};

struct FrameStats {
    uint32_t drawCalls = 0;      // every glDraw* the frame made (or would make, headless)
    uint32_t meshDraws = 0;      // draw calls of meshes
    uint32_t meshInstances = 0;  // meshes placed by them
    uint32_t dynamicBatches = 0;
    uint32_t uiBatches = 0;
    uint32_t views = 0;
    uint64_t triangles = 0;
};

inline uint32_t PackColor(float r, float g, float b, float a) {
    auto c = [](float v) -> uint32_t {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<uint32_t>(v * 255.0f + 0.5f);
    };
    return c(r) | (c(g) << 8) | (c(b) << 16) | (c(a) << 24);
}

}  // namespace platform::render
