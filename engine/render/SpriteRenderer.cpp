/*
 * Turns a sprite into one quad for each camera and gives the world box around it. Both start from
 * the same rectangle about the pivot; a billboard is then spread along the camera's right and up
 * axes, while any other sprite goes through the object's matrix.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// The sprite's rectangle in its own plane, pivot at the origin.
void LocalRect(const Sprite& s, Vector2& min, Vector2& max) {
    const Vector2 size = s.size();
    const Vector2 pivot = s.normalizedPivot();
    // A sprite 2 by 1 units with pivot (0.5, 0) spans x -1 to 1 and y 0 to 1.
    min = {-pivot.x * size.x, -pivot.y * size.y};
    max = {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y};
}

}  // namespace

bool SpriteRenderer::GetWorldBounds(Bounds& out) const {
    if (!sprite_) return false;
    Vector2 mn, mx;
    LocalRect(*sprite_, mn, mx);
    Bounds local;
    local.SetMinMax({mn.x, mn.y, 0}, {mx.x, mx.y, 0});
    if (billboard) {
        // Facing the camera it may turn any way: a box that holds every turn.
        const float r =
            Mathf::Max(Vector2(Mathf::Max(-mn.x, mx.x), Mathf::Max(-mn.y, mx.y)).magnitude(), 1e-3f);
        const Vector3 s = transform()->lossyScale();
        // r is the farthest reach from the pivot: for a 2 by 1 sprite with pivot (0.5, 0) it is
        // the root of 1 + 1, about 1.41, so at scale 1 the cube is 2.83 wide. The largest axis
        // scale is used so that uneven scaling still fits.
        const float scale = Mathf::Max(Mathf::Abs(s.x), Mathf::Max(Mathf::Abs(s.y), Mathf::Abs(s.z)));
        out = Bounds(transform()->position(), Vector3::one() * (2 * r * scale));
        return true;
    }
    out = TransformBounds(transform()->localToWorldMatrix(), local);
    return true;
}

void SpriteRenderer::BuildGeometry(const CameraFacing& camera, DynamicGeometry& out) const {
    if (!sprite_) return;
    Vector2 mn, mx;
    LocalRect(*sprite_, mn, mx);
    Vector2 uvMin = sprite_->uvMin(), uvMax = sprite_->uvMax();
    // Flipping swaps uv and leaves the corners alone, so the picture mirrors in place even when
    // the pivot is off centre.
    if (flipX) std::swap(uvMin.x, uvMax.x);
    if (flipY) std::swap(uvMin.y, uvMax.y);
    Vector3 bl, tl, tr, br;
    if (billboard) {
        const Vector3 p = transform()->position();
        const Vector3 s = transform()->lossyScale();
        const Vector3 r = camera.right * s.x, u = camera.up * s.y;
        bl = p + r * mn.x + u * mn.y;
        tl = p + r * mn.x + u * mx.y;
        tr = p + r * mx.x + u * mx.y;
        br = p + r * mx.x + u * mn.y;
    } else {
        const Matrix4x4& m = transform()->localToWorldMatrix();
        bl = m.MultiplyPoint3x4({mn.x, mn.y, 0});
        tl = m.MultiplyPoint3x4({mn.x, mx.y, 0});
        tr = m.MultiplyPoint3x4({mx.x, mx.y, 0});
        br = m.MultiplyPoint3x4({mx.x, mn.y, 0});
    }
    // The colour travels with the batch, so the vertices stay white; -1 stands where text passes a
    // glyph page.
    out.Begin(sharedMaterial().get(), sprite_->texture().get(), color, -1, &propertyBlock());
    out.AddQuad(bl, tl, tr, br, uvMin, uvMax, 0xFFFFFFFFu);
    out.End();
}

}  // namespace engine
