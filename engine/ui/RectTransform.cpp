/*
 * Computes interface rectangles from anchors, pivot and size, and converts between them and world
 * space. The position itself is stored only in the Transform; the anchored position is derived as
 * its distance from an anchor reference point that depends on the parent's rectangle. Changing
 * anchors, pivot or size therefore moves reference points, so those setters go through
 * ChangeKeepingPositions, which records the anchored positions of the node and its descendants and
 * writes them back afterwards. Nothing is cached: each rectangle query walks up through the
 * parents again.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

struct Kept {
    RectTransform* rect;
    Vector2 anchored;
};

void Snapshot(RectTransform* node, std::vector<Kept>& out) {
    // Stops at a child without a rectangle. Nodes below such a child take nothing from this one's
    // size, because only the immediate parent's rectangle is consulted.
    for (Transform* child : node->transform()->children())
        if (auto* r = child->gameObject()->GetComponent<RectTransform>()) {
            out.push_back({r, r->anchoredPosition()});
            Snapshot(r, out);
        }
}
}  // namespace

RectTransform* RectTransform::Of(GameObject* go) {
    if (!go) return nullptr;
    if (auto* r = go->GetComponent<RectTransform>()) return r;
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentLocalRect() const {
    if (RectTransform* p = parentRect()) return p->rect();
    return {};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect pr = ParentLocalRect();
    const Vector2 lo{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    const Vector2 hi{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    // In an 800 by 600 parent with a centred pivot, both anchors at (1, 1) give (400, 300).
    // Anchors spanning the whole parent with a centred pivot give (0, 0).
    return lo + Mul(hi - lo, pivot_);
}

Rect RectTransform::rect() const {
    const Rect pr = ParentLocalRect();
    // Anchors at 0.25 and 0.75 of an 800-wide parent span 400; a sizeDelta of 20 makes the width
    // 420, and a centred pivot puts the left edge at -210.
    const float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 p = transform()->localPosition();
    return Vector2{p.x, p.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    const Vector2 at = AnchorReference() + v;
    const Vector3 p = transform()->localPosition();
    // Skips the Transform write when nothing moves, which is common when a whole subtree is
    // restored. The z position is kept.
    if (p.x == at.x && p.y == at.y) return;
    transform()->SetLocalPosition({at.x, at.y, p.z});
}

// The node's own anchored position and every descendant's stay what they were, so a resized panel
// carries its contents along with its edges.
template <class F>
void RectTransform::ChangeKeepingPositions(F&& change) {
    // The buffer is reused between calls to save allocations. A nested call on the same thread
    // appends after `base` and trims back to it, leaving the outer call's entries intact.
    thread_local std::vector<Kept> kept;
    const size_t base = kept.size();
    // Positions must be read before the change, since anchoredPosition() uses the current anchors,
    // pivot and sizes. Restoring then measures from the new reference points.
    kept.push_back({this, anchoredPosition()});
    Snapshot(this, kept);
    change();
    for (size_t i = base; i < kept.size(); ++i) kept[i].rect->SetAnchoredPosition(kept[i].anchored);
    kept.resize(base);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    ChangeKeepingPositions([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    ChangeKeepingPositions([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Both anchors change inside one step, so the subtree is recorded and restored once.
    ChangeKeepingPositions([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::SetPivot(Vector2 v) {
    ChangeKeepingPositions([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    // An unchanged size avoids walking the whole subtree.
    if (v.x == sizeDelta_.x && v.y == sizeDelta_.y) return;
    ChangeKeepingPositions([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::offsetMin() const {
    // With size (100, 40), a centred pivot and anchored position (10, 0), the offsets are (-40,
    // -20) and (60, 20).
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2{1 - pivot_.x, 1 - pivot_.y});
}

// Moving one corner leaves the other where it is.
void RectTransform::SetOffsetMin(Vector2 v) {
    // With width 100, a centred pivot and position 0, the offsets are -50 and 50. Setting the
    // minimum to -30 gives a shift of 20: the width drops to 80 and the position moves to 10, so
    // the maximum stays at 50.
    const Vector2 shift = v - offsetMin();
    const Vector2 anchored = anchoredPosition() + Mul(shift, Vector2{1 - pivot_.x, 1 - pivot_.y});
    SetSizeDelta(sizeDelta_ - shift);
    SetAnchoredPosition(anchored);
}
void RectTransform::SetOffsetMax(Vector2 v) {
    // Mirror of SetOffsetMin: the size grows by the shift and the pivot moves by its own fraction
    // of it, so the minimum corner stays put.
    const Vector2 shift = v - offsetMax();
    const Vector2 anchored = anchoredPosition() + Mul(shift, pivot_);
    SetSizeDelta(sizeDelta_ + shift);
    SetAnchoredPosition(anchored);
}

void RectTransform::Stretch() {
    // The pivot is left as it was; with both offsets at zero, sizeDelta and the anchored position
    // end up zero for any pivot.
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin({0, 0});
    SetOffsetMax({0, 0});
}

void RectTransform::Place(Vector2 anchorAndPivot, Vector2 anchored, Vector2 size) {
    // With both anchors at one point the span is zero, so `size` is the final size. Place({1, 1},
    // {-10, -10}, {50, 20}) puts the top-right corner 10 units in from the parent's on both axes.
    SetAnchors(anchorAndPivot, anchorAndPivot);
    SetPivot(anchorAndPivot);
    SetSizeDelta(size);
    SetAnchoredPosition(anchored);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const Rect r = rect();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    out[0] = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0});
    out[1] = m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0});
    out[2] = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
    out[3] = m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Taking minimum and maximum over all four corners handles rotation and mirroring. A 100-unit
    // square turned by 45 degrees has bounds about 141 wide.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::WorldCenter() const {
    const Rect r = rect();
    // Maps the rectangle's middle, which differs from the node's position unless the pivot is
    // centred.
    const Vector3 c = transform()->localToWorldMatrix().MultiplyPoint3x4({r.center().x, r.center().y, 0});
    return {c.x, c.y};
}

bool RectTransform::WorldToLocal(Vector2 world, Vector2& local) const {
    // Interface nodes live in the plane z = 0 of their canvas; invert the node's 2D part of the matrix.
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(1, 0), d = m.at(1, 1);
    const float det = a * d - b * c;
    // A zero scale on x or y flattens the node and leaves no inverse; `local` is then not written.
    if (std::fabs(det) < 1e-12f) return false;
    const float px = world.x - m.at(0, 3), py = world.y - m.at(1, 3);
    // The inverse of the 2 by 2 part applied after removing the translation. With scale 2 and
    // translation (100, 0), world (140, 0) gives 2 * 40 / 4 = 20 in x.
    local = {(d * px - b * py) / det, (-c * px + a * py) / det};
    return true;
}

bool RectTransform::Contains(Vector2 world) const {
    Vector2 local;
    // Testing in local space follows the node's rotation and scale exactly, unlike WorldRect's
    // bounds. Edges count as inside, so a point on the border shared by two rectangles lies in
    // both.
    if (!WorldToLocal(world, local)) return false;
    const Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
