/*
 * Builds and combines rotations, transforms and projections, and parses colour text. Axis-angle is
 * the basic way to make a quaternion: Euler angles multiply three of them, while a look direction
 * becomes three perpendicular axes and then a quaternion. Matrices get their rotation columns by
 * turning the unit axes with a quaternion, so both forms rotate alike. Vectors too short to
 * normalise and singular matrices fall back to zero or identity. No function keeps state between
 * calls.
 */
#include "engine/core/Math.h"

#include <cstdio>

namespace engine {

namespace {
// A length, not a squared length. Below it a vector counts as having no direction, here and in
// Vector3::Slerp.
constexpr float kNormalizeEpsilon = 1e-5f;

// Angle in degrees wrapped into [0, 360); values a rounding error below 360 read as 0.
float WrapDegrees(float deg) {
    // fmod keeps the sign of its input, so -90 stays -90 until the next line lifts it to 270. A
    // tiny negative such as -1e-6 rounds to 360 when lifted, which the last test turns into 0.
    float a = std::fmod(deg, 360.0f);
    if (a < 0.0f) a += 360.0f;
    if (a >= 360.0f - 1e-4f) a = 0.0f;
    return a;
}

// Arguments come row by row, with the rotated axes in the columns; they must form a pure rotation
// without scale. Each branch solves first for a component that is large enough to divide by, since
// s is four times that component. A half turn about x has trace -1, takes the m00 branch with s =
// 4, and gives x = 1, w = 0.
Quaternion FromRotationMatrix(float m00, float m01, float m02, float m10, float m11, float m12, float m20,
                              float m21, float m22) {
    Quaternion q;
    float trace = m00 + m11 + m22;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m21 - m12) / s;
        q.y = (m02 - m20) / s;
        q.z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q.w = (m21 - m12) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m02 + m20) / s;
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q.w = (m02 - m20) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q.w = (m10 - m01) / s;
        q.x = (m02 + m20) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    return q.normalized();
}
}  // namespace

Vector2 Vector2::normalized() const {
    float m = magnitude();
    // A NaN length also fails this comparison and gives zero.
    return m > kNormalizeEpsilon ? Vector2(x / m, y / m) : Vector2();
}

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > kNormalizeEpsilon ? Vector3(x / m, y / m, z / m) : Vector3();
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A vector without length reads as 0 degrees from everything, instead of dividing by zero.
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos returns NaN.
    float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float a = Angle(from, to);
    // The sign tells on which side of the axis the turn goes: right to up is +90 about forward and
    // -90 about back. Exactly opposite vectors have a zero cross product and stay at +180.
    float s = Dot(axis, Cross(from, to));
    return s < 0.0f ? -a : a;
}

Vector3 Vector3::Project(Vector3 v, Vector3 n) {
    float sq = n.sqrMagnitude();
    if (sq < Mathf::Epsilon) return zero();
    // Dividing by the squared length lets n have any length: v = (3, 4, 0) on n = (2, 0, 0) gives
    // 6 / 4 = 1.5, hence (3, 0, 0).
    return n * (Dot(v, n) / sq);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // Returning the target itself avoids overshoot and rounding drift. The zero test matters when
    // maxDelta is negative, which otherwise moves away from the target and would divide by zero
    // here.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float la = a.magnitude(), lb = b.magnitude();
    // A near-zero end has no direction to turn from or to, so the blend goes straight.
    if (la < kNormalizeEpsilon || lb < kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(dot);
    float length = la + (lb - la) * t;
    if (theta < 1e-5f) return LerpUnclamped(na, nb, t).normalized() * length;
    Vector3 axis = Cross(na, nb);
    if (axis.sqrMagnitude() < 1e-12f) {
        // Opposite directions: any perpendicular axis will do.
        axis = Cross(na, std::fabs(na.x) < 0.9f ? Vector3::right() : Vector3::up());
    }
    // From (1, 0, 0) to (0, 3, 0) at t = 0.5 the direction turns 45 degrees about z and the length
    // is 2, giving about (1.41, 1.41, 0).
    Vector3 dir = Quaternion::AngleAxis(theta * t * Mathf::Rad2Deg, axis.normalized()) * na;
    return dir * length;
}

std::string ToString(Vector3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

// The axis may have any length; one too short to normalise gives identity whatever the angle. A
// positive angle about up turns forward towards right.
Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    float half = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first. eulerAngles is derived for this exact product, so the order
    // can't change in one without the other.
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
           AngleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    // The given up need not be perpendicular to forward; it only picks the plane. The true up is
    // rebuilt below from two unit, perpendicular axes and so needs no normalising.
    Vector3 r = Vector3::Cross(up, f).normalized();
    if (r.sqrMagnitude() == 0.0f) {
        // Forward parallel to up: turn from the forward axis directly.
        return FromToRotation(Vector3::forward(), f);
    }
    Vector3 u = Vector3::Cross(f, r);
    return FromRotationMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(a, b);
    if (d > 1.0f - 1e-7f) return identity();
    // For opposite vectors the cross product vanishes and names no axis, so a half turn about any
    // perpendicular one serves. The second choice covers a vector lying along x.
    if (d < -1.0f + 1e-7f) {
        Vector3 axis = Vector3::Cross(a, Vector3::right());
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::up());
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // With h half the angle, the cross product has length 2 sin h cos h and 1 + d is 2 cos² h, so
    // normalising leaves sin h and cos h without any trigonometric call. For 90 degrees about z
    // this is (0, 0, 1, 1) / 1.414.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the absolute value measures the shorter way round, 0 to
    // 180 degrees.
    float d = std::fabs(Dot(a.normalized(), b.normalized()));
    // This cutoff makes differences under about 0.16 degrees read as exactly 0, and RotateTowards
    // then jumps to its target.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return std::acos(Mathf::Min(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Negating b keeps the rotation but makes the blend take the shorter arc.
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t)
        .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close to 1 the sine below nears zero and the division loses accuracy; over so small an arc a
    // normalised straight blend is nearly the same. It also keeps acos from seeing a value above
    // 1.
    if (d > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit is clamped to 0 inside
    // Slerp, so unlike Vector3::MoveTowards it doesn't turn away.
    return Slerp(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q(x, y, z);
    // Holds 2(q x v), which both remaining terms share. The formula needs a unit quaternion.
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Rotation matrix entries needed to undo R = Ry * Rx * Rz.
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m01 = 2 * (q.x * q.y - q.z * q.w);
    float m02 = 2 * (q.x * q.z + q.y * q.w);
    float m10 = 2 * (q.x * q.y + q.z * q.w);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m12 = 2 * (q.y * q.z - q.x * q.w);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    // In this product order m12 is -sin(x); the clamp keeps rounding from making asin return NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ex = std::asin(sx);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Within about 0.26 degrees of straight up or down, y and z turn about the same line and
        // can't be told apart. z is set to 0 and y takes the whole turn: Euler(90, 30, 10) reads
        // back as (90, 20, 0), the same rotation.
        ex = sx > 0 ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        ey = std::atan2(sx * m01, m00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg),
            WrapDegrees(ez * Mathf::Rad2Deg)};
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    Matrix4x4 r;
    // Each column is where one unit axis lands after the rotation.
    Vector3 c0 = q * Vector3::right(), c1 = q * Vector3::up(), c2 = q * Vector3::forward();
    r.m[0][0] = c0.x, r.m[0][1] = c0.y, r.m[0][2] = c0.z;
    r.m[1][0] = c1.x, r.m[1][1] = c1.y, r.m[1][2] = c1.z;
    r.m[2][0] = c2.x, r.m[2][1] = c2.y, r.m[2][2] = c2.z;
    return r;
}

// Same result as Translate * Rotate * Scale: scaling a column stretches the object along its own
// axis before it is rotated and moved.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r = Rotate(q);
    for (int c = 0; c < 3; ++c) {
        float k = c == 0 ? s.x : (c == 1 ? s.y : s.z);
        for (int row = 0; row < 3; ++row) r.m[c][row] *= k;
    }
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

// Maps z = -zNear to -1 and z = -zFar to 1 after the divide. The planes must differ and aspect
// must not be zero.
Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    Matrix4x4 r;
    float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    r.m[0][0] = f / aspect;
    r.m[1][1] = f;
    r.m[2][2] = (zFar + zNear) / (zNear - zFar);
    // Copies -z into w, so dividing by w shrinks distant things; clearing m[3][3] below removes
    // the identity's 1 from that sum.
    r.m[2][3] = -1.0f;
    r.m[3][2] = 2.0f * zFar * zNear / (zNear - zFar);
    r.m[3][3] = 0.0f;
    return r;
}

// For l = 0, rt = 800 the x scale is 0.0025 and the offset -1, so 400 lands on 0. w stays 1, so
// there is no perspective.
Matrix4x4 Matrix4x4::Ortho(float l, float rt, float b, float t, float n, float f) {
    Matrix4x4 r;
    r.m[0][0] = 2.0f / (rt - l);
    r.m[1][1] = 2.0f / (t - b);
    r.m[2][2] = -2.0f / (f - n);
    r.m[3][0] = -(rt + l) / (rt - l);
    r.m[3][1] = -(t + b) / (t - b);
    r.m[3][2] = -(f + n) / (f - n);
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            // Row of this matrix times column of o, so the product applies o first.
            for (int k = 0; k < 4; ++k) s += m[k][row] * o.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
            m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    return r.w != 0.0f ? Vector3(r.x / r.w, r.y / r.w, r.z / r.w) : r.xyz();
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return (*this * Vector4(p, 1.0f)).xyz();
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // w = 0 cancels the translation column, leaving rotation and scale.
    return (*this * Vector4(v, 0.0f)).xyz();
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.m[c][row] = m[row][c];
    return r;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan on a copy; singular matrices give the identity.
    float a[4][8];
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) {
            // The left half holds the matrix and the right half the identity; the row steps that
            // reduce the left to identity turn the right into the inverse.
            a[row][c] = at(row, c);
            a[row][c + 4] = row == c ? 1.0f : 0.0f;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        // Taking the largest remaining entry limits rounding error and copes with a zero on the
        // diagonal.
        for (int row = col + 1; row < 4; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        if (std::fabs(a[pivot][col]) < 1e-12f) return identity();
        if (pivot != col)
            for (int k = 0; k < 8; ++k) std::swap(a[pivot][k], a[col][k]);
        float inv = 1.0f / a[col][col];
        for (int k = 0; k < 8; ++k) a[col][k] *= inv;
        for (int row = 0; row < 4; ++row) {
            if (row == col) continue;
            // Saved first, because the loop below overwrites a[row][col] when k reaches col.
            float f = a[row][col];
            for (int k = 0; k < 8; ++k) a[row][k] -= f * a[col][k];
        }
    }
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r.at(row, c) = a[row][c + 4];
    return r;
}

bool Color::TryParseHtml(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts opaque for the form without alpha digits.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned byte = 0;
        for (int k = 1; k <= 2; ++k) {
            char ch = text[i + k];
            unsigned d;
            if (ch >= '0' && ch <= '9')
                d = ch - '0';
            else if (ch >= 'a' && ch <= 'f')
                d = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F')
                d = ch - 'A' + 10;
            else
                return false;
            // The first digit is the high one: "1F" gives 1 * 16 + 15 = 31.
            byte = byte * 16 + d;
        }
        v[i / 2] = byte;
    }
    // Written only once every digit has parsed, so a bad character late in the text leaves out
    // untouched.
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

}  // namespace engine
