/*
 * Evaluates spline, Bezier and throw curves point by point, with an angle helper and a
 * whole-number power that the spline uses.
 */
#include "framework/core/OrvikMath.h"

#include <algorithm>
#include <cmath>

namespace Orvik {

using engine::Vector3;

// Degrees counter-clockwise from the x axis, from -180 to 180: (0, 1) gives 90.
float OrvikMath::VecToDeg(engine::Vector2 v) {
    return std::atan2(v.y, v.x) * 57.29578f;
}

// A negative exponent inverts the result: 2 to the -2 multiplies up to 4 and answers 0.25.
// Exponent 0 gives 1 for any base.
float OrvikMath::Pow(float a, int n) {
    float r = 1.0f;
    for (int i = 0; i < (n < 0 ? -n : n); ++i) r *= a;
    return n < 0 ? 1.0f / r : r;
}

// Cubic Hermite curve with tangents v1 and v2. At t = 0.5 the weights are 0.5, 0.5, 0.125 and
// -0.125.
Vector3 OrvikMath::CalcSpline(Vector3 p1, Vector3 p2, Vector3 v1, Vector3 v2, float t) {
    float t2 = Pow(t, 2), t3 = Pow(t, 3);
    return p1 * (2 * t3 - 3 * t2 + 1) + p2 * (-2 * t3 + 3 * t2) + v1 * (t3 - 2 * t2 + t) + v2 * (t3 - t2);
}

Vector3 OrvikMath::CalcBezierPos(std::span<const Vector3> points, float rate) {
    if (points.empty()) return Vector3::zero();
    // Curves of a few points (every one the course draws) are worked on the stack: no allocation.
    constexpr size_t kOnStack = 8;
    Vector3 small[kOnStack];
    std::vector<Vector3> large;
    Vector3* work = small;
    if (points.size() <= kOnStack) {
        std::copy(points.begin(), points.end(), small);
    } else {
        large.assign(points.begin(), points.end());
        work = large.data();
    }
    // De Casteljau's scheme: each pass blends neighbours and leaves one point fewer. Heights 0,
    // 10, 0 at rate 0.5 become 5, 5 and then 5.
    for (size_t n = points.size(); n > 1; --n)
        for (size_t i = 0; i + 1 < n; ++i) work[i] = Vector3::Lerp(work[i], work[i + 1], rate);
    return work[0];
}

Vector3 OrvikMath::GetParabolaPos(float v0, float deg, float x, Vector3 forward, float gravityY) {
    float theta = Deg2Rad(deg);
    // Equals 2 * v0² * cos²(theta), the divisor of the usual trajectory formula. When it is zero,
    // as with no speed, the drop is left out.
    float denom = v0 * v0 * (1.0f + std::cos(2.0f * theta));
    float y = x * std::tan(theta) - (denom != 0.0f ? (std::fabs(gravityY) - 0.1f) * x * x / denom : 0.0f);
    return forward * x + Vector3::up() * y;
}

}  // namespace Orvik
