/*
 * Draws textured, vertex-coloured triangles with three pairs of vertex and fragment stages. The
 * stages of a pair meet through in and out variables of the same name and type, so a change to one
 * side needs the same change in the other. The mesh and dynamic vertex stages pass on a view-space
 * depth, which their fragment stages turn into fog as the last step. The #version text must follow
 * the opening parenthesis directly, as GLSL ES wants it on the first line.
 */
#pragma once
// GLSL ES 3.00 sources of the three programs: meshes, dynamic world geometry and the interface pass.

namespace platform::render::gl {

// aModel fills attribute locations 4 to 7, one per column. Normals go through the inverse
// transpose so they stay perpendicular under uneven scale; their length is left for the fragment
// stage to normalise. Depth is negated because the view looks along -z, so points ahead get
// positive values. uTexST scales, then shifts: 0.5 with scale 2 and offset 0.25 gives 1.25.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aModel;  // per instance
uniform mat4 uView;
uniform mat4 uViewProjection;
uniform vec4 uTexST;
uniform int uFlatNormals;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vViewDepth;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    // Meshes without normals get theirs per face in the fragment shader; skip the inverse for them.
    vNormal = uFlatNormals == 1 ? vec3(0.0, 1.0, 0.0) : transpose(inverse(mat3(aModel))) * aNormal;
    vColor = aColor;
    vUv = aUv * uTexST.xy + uTexST.zw;
    vViewDepth = -(uView * world).z;
    gl_Position = uViewProjection * world;
}
)";

// With uLit at 0 the base colour goes straight to the fog. Sun and spot directions point the way
// the light travels and are not normalised here, so they must arrive with unit length. A
// uSpotCount above 4 has no further effect. Halfway to a spot's range r is 0.5, fade 0.9375 and
// attenuation about 0.12; at the range itself it reaches zero, so skipping farther spots leaves no
// visible edge.
inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
precision highp int;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vViewDepth;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uLit;
uniform int uFlatNormals;
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uSpotCount;
uniform vec3 uSpotPosition[4];
uniform vec3 uSpotDirection[4];
uniform vec3 uSpotColor[4];
uniform vec3 uSpotParams[4];  // range, cos of the outer half angle, cos of the inner half angle
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;
void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    vec3 rgb = base.rgb;
    if (uLit == 1) {
        vec3 toEye = uCameraPosition - vWorldPosition;
        vec3 n;
        if (uFlatNormals == 1) {
            // Per-face normal from the screen-space slope of the surface, turned towards the viewer.
            n = normalize(cross(dFdx(vWorldPosition), dFdy(vWorldPosition)));
            if (dot(n, toEye) < 0.0) n = -n;
        } else {
            n = normalize(vNormal);
            if (!gl_FrontFacing) n = -n;
        }
        vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0);
        for (int i = 0; i < 4; ++i) {
            if (i >= uSpotCount) break;
            vec3 toLight = uSpotPosition[i] - vWorldPosition;
            float d = length(toLight);
            float range = uSpotParams[i].x;
            if (d >= range || d <= 0.0) continue;
            vec3 l = toLight / d;
            float r = d / range;
            float fade = clamp(1.0 - r * r * r * r, 0.0, 1.0);
            float attenuation = fade * fade / (1.0 + 25.0 * r * r);
            float cone = smoothstep(uSpotParams[i].y, uSpotParams[i].z, dot(-l, uSpotDirection[i]));
            light += uSpotColor[i] * attenuation * cone * max(dot(n, l), 0.0);
        }
        rgb *= light;
    }
    if (uFog == 1) {
        float f = clamp((uFogRange.y - vViewDepth) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        rgb = mix(uFogColor, rgb, f);
    }
    oColor = vec4(rgb, base.a);
}
)";

// Positions arrive in world space already, so no model matrix is applied and one draw can hold
// geometry from several objects.
inline constexpr const char* kDynamicVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uViewProjection;
uniform vec4 uTexST;
out vec4 vColor;
out vec2 vUv;
out float vViewDepth;
void main() {
    vec4 world = vec4(aPosition, 1.0);
    vColor = aColor;
    vUv = aUv * uTexST.xy + uTexST.zw;
    vViewDepth = -(uView * world).z;
    gl_Position = uViewProjection * world;
}
)";

// The share f is 1 at the near end of uFogRange and 0 at the far end: with a range of 10 to 50,
// depth 20 keeps 0.75 of the colour. Alpha is not fogged.
inline constexpr const char* kDynamicFragment = R"(#version 300 es
precision highp float;
in vec4 vColor;
in vec2 vUv;
in float vViewDepth;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uFog;
uniform int uFogToBlack;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;
void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    vec3 rgb = base.rgb;
    if (uFog == 1) {
        float f = clamp((uFogRange.y - vViewDepth) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        // Added light fades out in the fog rather than turning fog-coloured.
        rgb = mix(uFogToBlack == 1 ? vec3(0.0) : uFogColor, rgb, f);
    }
    oColor = vec4(rgb, base.a);
}
)";

// Maps pixels to clip space with y growing upwards: on a 540 by 960 screen (0, 0) becomes (-1, -1)
// and (270, 960) becomes (0, 1).
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace platform::render::gl
