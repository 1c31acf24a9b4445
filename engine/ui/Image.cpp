/*
 * Builds the quads and triangles of an interface image each time it is populated. Populate works
 * out the local rectangle and the sprite's part of the texture, selects the texture, then hands
 * both rectangles to one routine chosen by type. The routines cut or split the two rectangles by
 * matching fractions, so the picture stays aligned with the geometry. The fill amount affects only
 * the Filled type.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN needs its own case: its comparisons are all false, so the clamp would let it through
    // into the geometry.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::Populate(UiMesh& mesh) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    // Later steps divide by the width and height, so an empty or negative rectangle ends here and
    // draws nothing.
    if (r.width <= 0 || r.height <= 0) return;
    Rect uv{0, 0, 1, 1};
    if (sprite && sprite->texture()) {
        const Vector2 lo = sprite->uvMin(), hi = sprite->uvMax();
        uv = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // Must come before any vertices, as it sets the texture and clip they are drawn with. Without
    // a sprite the texture is null and the quad shows the plain colour.
    mesh.Use({sprite ? sprite->texture().get() : nullptr, -1});
    switch (type) {
        case Type::Simple:
            PopulateSimple(mesh, r, uv);
            break;
        case Type::Sliced:
            PopulateSliced(mesh, r, uv);
            break;
        case Type::Filled:
            PopulateFilled(mesh, r, uv);
            break;
    }
}

void Image::PopulateSimple(UiMesh& mesh, Rect r, Rect uv) {
    if (preserveAspect && sprite && sprite->rect().width > 0 && sprite->rect().height > 0) {
        const float aspect = sprite->rect().width / sprite->rect().height;
        // A square sprite (aspect 1) in a 200 by 100 rectangle gives 2 > 1, so the width becomes
        // 100 and x moves in by 50. A rectangle that is too tall is trimmed in height the same
        // way.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        } else {
            const float h = r.width / aspect;
            r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        }
    }
    mesh.Quad(r, uv, color);
}

// Nine slices: the corners keep their size, the edges stretch one way, the centre both. A rectangle
// smaller than its borders shrinks them in proportion.
void Image::PopulateSliced(UiMesh& mesh, Rect r, Rect uv) {
    // The slices need the texture's size to convert border pixels to texture coordinates; without
    // one, a single quad is drawn.
    if (!sprite || !sprite->texture()) {
        mesh.Quad(r, uv, color);
        return;
    }
    const Vector4 b = border;
    // Border pixels per canvas unit: at 200 pixels per unit and multiplier 1 this is 2, so a
    // 20-pixel border is 10 units wide. A zero or negative multiplier counts as 1.
    const float unit =
        sprite->pixelsPerUnit() / 100.0f * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f);
    float l = b.x / unit, bo = b.y / unit, ri = b.z / unit, t = b.w / unit;
    // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the middle
    // column has no width left.
    if (l + ri > r.width && l + ri > 0) {
        const float k = r.width / (l + ri);
        l *= k;
        ri *= k;
    }
    if (bo + t > r.height && bo + t > 0) {
        const float k = r.height / (bo + t);
        bo *= k;
        t *= k;
    }
    const float tw = static_cast<float>(sprite->texture()->width());
    const float th = static_cast<float>(sprite->texture()->height());
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - ri, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bo, r.yMax() - t, r.yMax()};
    // Texture cuts use the unscaled border pixels, so a shrunken corner still shows its whole
    // piece of the sprite.
    const float us[4] = {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + b.y / th, uv.yMax() - b.w / th, uv.yMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Skips slices with no area, such as those of a zero border or a middle squeezed out
            // by the shrinking above.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            mesh.Quad({xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]},
                      {us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]}, color);
        }
}

void Image::PopulateFilled(UiMesh& mesh, Rect r, Rect uv) {
    // The same fraction cuts the rectangle and its texture part, so the picture is uncovered
    // rather than squashed. With width 200, fill 0.25 and origin Right, the quad covers the last
    // 50 units and the last quarter of the texture.
    const float f = fillAmount_;
    if (f <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            const float w = r.width * f, uw = uv.width * f;
            if (fillOrigin == Right)
                mesh.Quad({r.xMax() - w, r.y, w, r.height}, {uv.xMax() - uw, uv.y, uw, uv.height}, color);
            else
                mesh.Quad({r.x, r.y, w, r.height}, {uv.x, uv.y, uw, uv.height}, color);
            break;
        }
        case FillMethod::Vertical: {
            const float h = r.height * f, vh = uv.height * f;
            if (fillOrigin == Top)
                mesh.Quad({r.x, r.yMax() - h, r.width, h}, {uv.x, uv.yMax() - vh, uv.width, vh}, color);
            else
                mesh.Quad({r.x, r.y, r.width, h}, {uv.x, uv.y, uv.width, vh}, color);
            break;
        }
        case FillMethod::Radial360:
            PopulateRadial(mesh, r, uv);
            break;
    }
}

// A fan from the centre. Angles are measured on the rectangle mapped to a square, so the corners sit at
// 45-degree marks and a quarter of the fill is a quarter of the picture.
void Image::PopulateRadial(UiMesh& mesh, Rect r, Rect uv) {
    const float f = fillAmount_;
    // A full turn is just the whole rectangle; past this point the fill lies strictly between 0
    // and 1, because PopulateFilled has already returned for 0.
    if (f >= 1.0f) {
        mesh.Quad(r, uv, color);
        return;
    }
    static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // Degrees run counter-clockwise from the right, so the table's entries mean bottom, right, top
    // and left. The clamp keeps an out-of-range origin inside the table.
    const float start = kStart[std::clamp(fillOrigin, 0, 3)];
    const float sweep = 360.0f * f * (fillClockwise ? -1.0f : 1.0f);
    auto pointAt = [&](float deg) {
        const float rad = deg * Mathf::Deg2Rad;
        float x = std::cos(rad), y = std::sin(rad);
        // Dividing by the larger component pushes the point from the circle out to the square's
        // edge: 45 degrees becomes (1, 1), the top-right corner. The divisor can't be zero, as
        // sine and cosine never vanish together.
        const float m = std::max(std::fabs(x), std::fabs(y));
        x /= m;
        y /= m;
        return Vector2{x * 0.5f + 0.5f, y * 0.5f + 0.5f};  // 0..1 over the rectangle
    };
    auto emit = [&](Vector2 n) {
        return mesh.Vertex({r.x + n.x * r.width, r.y + n.y * r.height},
                           {uv.x + n.x * uv.width, uv.y + n.y * uv.height}, color);
    };
    const uint32_t centre = emit({0.5f, 0.5f});
    uint32_t previous = emit(pointAt(start));
    // Corners at 45 + 90k degrees lie strictly inside the sweep; visit them in sweep order.
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    // Finds the first corner past the start in the sweep's direction. From the top (90) this gives
    // 45, which is right for clockwise; counter-clockwise steps on to 135.
    float corner = 45.0f + 90.0f * std::floor((start - 45.0f) / 90.0f);
    if (dir > 0) {
        while (corner <= start) corner += 90.0f;
    } else {
        while (corner >= start) corner -= 90.0f;
    }
    const float end = start + sweep;
    // Half a clockwise turn from the top ends at -90 and visits 45 and -45, giving three triangles
    // over the right half. The strict comparison leaves out a corner lying exactly on the end,
    // since the last vertex already lands there.
    for (; dir > 0 ? corner < end : corner > end; corner += 90.0f * dir) {
        const uint32_t v = emit(pointAt(corner));
        mesh.Triangle(centre, previous, v);
        previous = v;
    }
    const uint32_t last = emit(pointAt(end));
    mesh.Triangle(centre, previous, last);
}

}  // namespace engine
