#include <gtest/gtest.h>

#include "engine/core/AnimationCurve.h"

using namespace engine;

TEST(AnimationCurve, HermiteSegmentsScaleTangentsByKeyDistance) {
    // Straight line from (0,0) to (2,4): slope 2 as tangents gives exactly the line.
    AnimationCurve line{{0, 0, 2, 2}, {2, 4, 2, 2}};
    EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(1.5f), 3.0f, 1e-5f);
    // Flat tangents: ease in and out, symmetric about the middle.
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-5f);  // 3s^2 - 2s^3
    // A steep out-tangent overshoots within the segment.
    AnimationCurve push{{0, 0, 0, 6}, {1, 1, 0, 0}};
    EXPECT_GT(push.Evaluate(0.5f), 1.0f);
}

TEST(AnimationCurve, HoldsEndValuesOutsideTheKeysAndEmptyIsZero) {
    AnimationCurve c{{1, 3, 0, 0}, {2, 5, 0, 0}};
    EXPECT_FLOAT_EQ(c.Evaluate(-10), 3.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(10), 5.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({{0, 9, 0, 0}}).Evaluate(3), 9.0f);
}

TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
    Gradient g({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {0, 0.5f}});
    Color mid = g.Evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.b, 0.5f, 1e-5f);
    EXPECT_NEAR(mid.a, 0.0f, 1e-5f);
    EXPECT_NEAR(g.Evaluate(0.25f).a, 0.5f, 1e-5f);
    g.mode = Gradient::Mode::Fixed;
    EXPECT_NEAR(g.Evaluate(0.5f).b, 1.0f, 1e-5f);
}
