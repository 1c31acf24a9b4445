/*
 * Stores timestamped points in a ring as the object moves and turns them into a strip of
 * triangles. LateUpdate drops expired points at the old end and adds new ones at the other; first_
 * is the slot of the oldest point and count_ the number in use. BuildGeometry walks from newest to
 * oldest and changes nothing, so it draws what the last LateUpdate left, plus the object's current
 * position while emitting.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DynamicGeometry.h"

namespace engine {

TrailRenderer::TrailRenderer() {
    EnsureStorage();
}

// Settings are listed one by one, so a new public field must be added here or copies get its
// default value.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : DynamicRenderer(other),
      time(other.time),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      widthMultiplier(other.widthMultiplier),
      startColor(other.startColor),
      endColor(other.endColor),
      useColorGradient(other.useColorGradient),
      colorGradient(other.colorGradient),
      minVertexDistance(other.minVertexDistance),
      emitting(other.emitting),
      alignment(other.alignment),
      maxPoints(other.maxPoints) {
    EnsureStorage();  // a copy starts without the original's ribbon
}

void TrailRenderer::EnsureStorage() {
    // A ribbon needs two points, and a ring that is never empty keeps the modulo by its size
    // valid. Changing maxPoints at run time rebuilds the ring on the next LateUpdate and loses the
    // ribbon laid so far.
    const size_t want = static_cast<size_t>(std::max(maxPoints, 2));
    if (points_.size() == want) return;
    points_.assign(want, Point{});
    first_ = count_ = 0;
    laidAny_ = false;
}

void TrailRenderer::Clear() {
    first_ = 0;
    count_ = 0;
    laidAny_ = false;
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= count_) return Vector3::zero();
    return At(index).position;
}

void TrailRenderer::Push(Vector3 position, float now) {
    const int capacity = static_cast<int>(points_.size());
    // A full ring gives up its oldest point first. With capacity 4, first_ 3 and count_ 4, first_
    // becomes 0 and count_ 3, and the new point lands in slot (0 + 3) % 4 = 3, the one just freed.
    if (count_ == capacity) {
        first_ = (first_ + 1) % capacity;
        --count_;
    }
    points_[(first_ + count_) % capacity] = {position, now};
    ++count_;
}

void TrailRenderer::LateUpdate() {
    EnsureStorage();
    const float now = Time::time();
    // Points lie in the order they were laid, so the loop can stop at the first one that is still
    // young enough. This runs even when not emitting, so a stopped trail still fades away.
    while (count_ > 0 && now - At(0).time > time) {
        first_ = (first_ + 1) % static_cast<int>(points_.size());
        --count_;
    }
    if (!emitting) return;
    // Measured from the last point laid, even after it faded: a car standing still lays nothing new.
    const Vector3 p = transform()->position();
    // lastLaid_ means nothing until a point has been laid, so the first one after a start or Clear
    // skips the distance test.
    if (!laidAny_ || Vector3::Distance(lastLaid_, p) >= minVertexDistance) {
        Push(p, now);
        lastLaid_ = p;
        laidAny_ = true;
    }
}

bool TrailRenderer::GetWorldBounds(Bounds& out) const {
    if (count_ == 0) return false;
    Vector3 mn = At(0).position, mx = mn;
    for (int i = 1; i < count_; ++i) {
        mn = Vector3::Min(mn, At(i).position);
        mx = Vector3::Max(mx, At(i).position);
    }
    const Vector3 head = transform()->position();
    mn = Vector3::Min(mn, head);
    mx = Vector3::Max(mx, head);
    // BuildGeometry moves vertices by half the width to each side, so padding by the full larger
    // width encloses the ribbon.
    const float w = std::max(std::fabs(startWidth), std::fabs(endWidth)) * std::fabs(widthMultiplier);
    out.SetMinMax(mn - Vector3::one() * w, mx + Vector3::one() * w);
    return true;
}

void TrailRenderer::BuildGeometry(const CameraFacing& camera, DynamicGeometry& out) const {
    // Ages are divided by time, so it must be above zero.
    if (count_ == 0 || time <= 0) return;
    const float now = Time::time();
    const Vector3 head = transform()->position();
    // The ribbon runs from the object itself (while it still lays points) back to the oldest point.
    const bool withHead = emitting && Vector3::Distance(head, At(count_ - 1).position) > 1e-4f;
    // With the head, index 0 is the object and the laid points shift by one: count_ = 3 gives n =
    // 4, and i = 1 reads At(2), the newest laid point.
    const int n = count_ + (withHead ? 1 : 0);
    if (n < 2) return;
    auto pointAt = [&](int i) -> Vector3 {  // 0 = newest
        if (withHead) return i == 0 ? head : At(count_ - i).position;
        return At(count_ - 1 - i).position;
    };
    auto ageAt = [&](int i) -> float {
        const float laid = (withHead && i == 0) ? now : At(count_ - 1 - (i - (withHead ? 1 : 0))).time;
        return Mathf::Clamp01((now - laid) / time);
    };
    const Vector3 axis = transform()->forward();
    out.Begin(sharedMaterial().get(), nullptr, Color::white(), -1, &propertyBlock());
    Vector3 lastSide = camera.right;
    for (int i = 0; i < n; ++i) {
        const Vector3 p = pointAt(i);
        // Clamped at both ends, so the first and last point take their direction from their single
        // neighbour.
        const Vector3 prev = pointAt(std::max(i - 1, 0));
        const Vector3 next = pointAt(std::min(i + 1, n - 1));
        Vector3 tangent = (prev - next).normalized();
        if (tangent == Vector3::zero()) tangent = axis;
        const Vector3 normal = alignment == LineAlignment::View ? (camera.position - p).normalized() : axis;
        Vector3 side = Vector3::Cross(tangent, normal).normalized();
        // A tangent parallel to the normal gives no sideways direction. Reusing the previous
        // point's side keeps the ribbon from collapsing to zero width there; the first point falls
        // back to the camera's right.
        if (side == Vector3::zero()) side = lastSide;
        lastSide = side;
        const float age = ageAt(i);
        const float half = Mathf::LerpUnclamped(startWidth, endWidth, age) * widthMultiplier * 0.5f;
        const Color c =
            useColorGradient ? colorGradient.Evaluate(age) : Color::Lerp(startColor, endColor, age);
        const uint32_t packed = DynamicGeometry::Pack(c);
        // Spread by point index, not by length: 0 at the newest point, 1 at the oldest.
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        out.AddVertex(p - side * half, {u, 0}, packed);
        out.AddVertex(p + side * half, {u, 1}, packed);
        if (i > 0) {
            // Each point adds two vertices, so point i - 1 starts at (i - 1) * 2. At i = 2, a is 2
            // and the quad is made of triangles (2, 3, 5) and (2, 5, 4).
            const auto a = static_cast<uint32_t>((i - 1) * 2);
            out.AddTriangle(a, a + 1, a + 3);
            out.AddTriangle(a, a + 3, a + 2);
        }
    }
    out.End();
}

}  // namespace engine
