/*
 * Pins the conventions of the math types with cases that can be checked by hand: order and sign of
 * rotations, angle ranges, clamping, matrix inversion, colour parsing and seeded random numbers.
 * Most vector results go through ExpectNear, which compares each component within a tolerance
 * because the floating-point steps leave rounding error.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, EulerAppliesZThenXThenYAboutWorldAxes) {
    Quaternion q = Quaternion::Euler(30, 45, 60);
    // The product acts on a vector from right to left, so the 60 degree turn about z comes first,
    // then 30 about x, then 45 about y.
    Quaternion manual = Quaternion::AngleAxis(45, Vector3::up()) *
                        Quaternion::AngleAxis(30, Vector3::right()) *
                        Quaternion::AngleAxis(60, Vector3::forward());
    Vector3 v(0.3f, -0.7f, 0.2f);
    ExpectNear(q * v, manual * v);
    // A positive turn about y goes from +z towards +x.
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(0, -90, 0) * Vector3::forward(), Vector3::left());
}

TEST(Math, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{-60, 0, 0}, {300, 0, 0}},     {{10, -30, 0}, {10, 330, 0}}, {{0, 0, -90}, {0, 0, 270}},
        {{20, 190, 45}, {20, 190, 45}}, {{0, 360, 0}, {0, 0, 0}},
    };
    // Negative angles come back with 360 added, so -60 reads as 300 and -30 as 330, while a full
    // turn of 360 reads as 0.
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        ExpectNear(e, c.out, 2e-3f);
        EXPECT_GE(e.x, 0.0f);
        EXPECT_LT(e.y, 360.0f);
    }
}

TEST(Math, LookRotationBuildsAxesFromForwardAndUp) {
    Quaternion q = Quaternion::LookRotation({1, 0, 0});
    ExpectNear(q * Vector3::forward(), {1, 0, 0});
    ExpectNear(q * Vector3::up(), {0, 1, 0});
    // Right is up cross forward, so with up at +y and forward at +x it points along -z.
    ExpectNear(q * Vector3::right(), {0, 0, -1});
    // A zero vector has no direction to look in, and the result is then the identity.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
}

TEST(Math, LerpClampsAndSlerpTurnsDirection) {
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
    ExpectNear(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), {15, 0, 0});
    // Half way from +z (length 1) to +x (length 3): 45 degrees, length 2.
    Vector3 s = Vector3::Slerp({0, 0, 1}, {3, 0, 0}, 0.5f);
    EXPECT_NEAR(s.magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(s, {0, 0, 1}), 45.0f, 1e-2f);
    // A vector this short normalizes to zero instead of being scaled up to unit length.
    ExpectNear(Vector3(0, 0, 1e-6f).normalized(), Vector3::zero());
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-1, 0, 0}), 180.0f, 1e-3f);
}

TEST(Math, MatrixInverseUndoesTrs) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    ExpectNear((m.inverse() * m).MultiplyPoint({5, -6, 7}), {5, -6, 7});
}

TEST(Math, HtmlColoursParseAndRejectGarbage) {
    Color c;
    ASSERT_TRUE(Color::TryParseHtml("#8FD452", c));
    // 0x8F is 143, so red is 143 / 255, about 0.561. The two strings below fail for a missing #
    // and for a Z that is no hex digit.
    EXPECT_NEAR(c.r, 0x8F / 255.0f, 1e-6f);
    EXPECT_FALSE(Color::TryParseHtml("8FD452", c));
    EXPECT_FALSE(Color::TryParseHtml("#8FD45Z", c));
    EXPECT_TRUE((Color(1, 1, 1, 1) - Color(0.5f, 0.5f, 0.5f, 0.5f)) == Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST(Random, RangesFollowTheEngineBoundsAndSeedRepeats) {
    Random::InitState(42);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, giving 0, 1 or 2, whereas the float range
        // below may return either end.
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed integer range returns the first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
    Random::InitState(7);
    float a = Random::value();
    Random::InitState(7);
    EXPECT_EQ(a, Random::value());
}
