#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "framework/core/IsNullOrEmpty.h"
#include "framework/core/OrvikMath.h"
#include "framework/core/Xorshift.h"

using namespace engine;
using namespace Orvik;

TEST(Xorshift, MatchesTheReferenceSequence) {
    // Marsaglia's published xorshift128 starts from these four words and first yields 3701687786.
    Xorshift rng(88675123u);
    EXPECT_EQ(rng.Next(), 3701687786u);
    EXPECT_EQ(rng.Next(), 458299110u);
    // Seed 0 still gives a non-zero first value: the other three words are non-zero.
    EXPECT_NE(Xorshift(0).Next(), 0u);
}

TEST(Xorshift, DigitsAndRandsStayInRange) {
    struct Case {
        uint32_t num;
        int digitNum;
        int expected;
    } cases[] = {{12345, 0, 4}, {12345, 1, 4}, {12345, 2, 3}, {12345, 3, 2}, {7, 1, 0}};
    for (const Case& c : cases) EXPECT_EQ(Xorshift::GetDigit(c.num, c.digitNum), c.expected) << c.num;
    // A fixed seed makes the 200 draws the same on every run.
    Xorshift rng(5);
    for (int i = 0; i < 200; ++i) {
        int r = rng.GetRand(3, 2);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 3);
    }
    EXPECT_EQ(Xorshift(9).GetRand(0, 1), 0);  // a max below 1 counts as 1
}

TEST(OrvikMath, AnglesSplinesAndBezier) {
    EXPECT_NEAR(OrvikMath::VecToDeg({0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(OrvikMath::VecToDeg({-1, 0}), 180.0f, 1e-4f);
    Vector3 p1(0, 0, 0), p2(10, 0, 0), v1(0, 0, 5), v2(0, 0, -5);
    EXPECT_EQ(OrvikMath::CalcSpline(p1, p2, v1, v2, 0), p1);
    EXPECT_EQ(OrvikMath::CalcSpline(p1, p2, v1, v2, 1), p2);
    // Half way: the tangent terms are +5/8 and +5/8 along z.
    EXPECT_EQ(OrvikMath::CalcSpline(p1, p2, v1, v2, 0.5f), Vector3(5, 0, 1.25f));
    // Quadratic Bezier (0,0,0) (1,2,0) (2,0,0) at 0.5 is (1,1,0).
    EXPECT_EQ(OrvikMath::CalcBezierPos({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}, 0.5f), Vector3(1, 1, 0));
    // Evenly spaced points on a line make a curve that runs along it at an even pace, however many
    // points there are (a long list takes the slower path): 12 points from x 0 to 11, half way is 5.5.
    std::vector<Vector3> line;
    for (int i = 0; i < 12; ++i) line.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    EXPECT_EQ(OrvikMath::CalcBezierPos(line, 0.5f), Vector3(5.5f, 0, 0));
    EXPECT_EQ(OrvikMath::CalcBezierPos(line, 1.0f), Vector3(11, 0, 0));
    EXPECT_EQ(OrvikMath::CalcBezierPos({{3, 4, 5}}, 0.7f), Vector3(3, 4, 5));
}

TEST(OrvikMath, ParabolaRisesAndFallsBackToTheStartHeight) {
    // With |g| - 0.1 = 9.71, v0 = 10 and 45 degrees the throw lands at x = v0^2 / 9.71.
    const float g = -9.81f;
    Vector3 start = OrvikMath::GetParabolaPos(10, 45, 0, Vector3::forward(), g);
    EXPECT_EQ(start, Vector3::zero());
    // At 45 degrees the height is x - 9.71x² / 100, which returns to 0 at about 10.3. Half way
    // there it is about 2.57, which the last check bounds from below.
    float range = 100.0f / 9.71f;
    Vector3 land = OrvikMath::GetParabolaPos(10, 45, range, Vector3::forward(), g);
    EXPECT_NEAR(land.y, 0.0f, 1e-3f);
    // The third argument is the horizontal distance, so along forward it comes back unchanged as
    // z.
    EXPECT_NEAR(land.z, range, 1e-4f);
    EXPECT_GT(OrvikMath::GetParabolaPos(10, 45, range / 2, Vector3::forward(), g).y, 2.0f);
}

TEST(IsNullOrEmpty, AbsentOrUnsubscribedListsAreEmpty) {
    Event<> e;
    // The cast gives the null a pointer type, so this reaches the overload that takes an event by
    // address.
    EXPECT_TRUE(IsNullOrEmpty<>(static_cast<const Event<>*>(nullptr)));
    EXPECT_TRUE(IsNullOrEmpty(e));
    EventHandle h = e.Subscribe([] {});
    EXPECT_FALSE(IsNullOrEmpty(&e));
    // Removing the only subscriber makes the event count as empty again, which is why the handle
    // is kept.
    e.Unsubscribe(h);
    EXPECT_TRUE(IsNullOrEmpty(e));
}

TEST(OrvikMath, ParabolaFollowsThePhysicsGravity) {
    engine::Runtime rt;
    rt.AddSystem(std::make_unique<engine::PhysicsSystem>());
    Vector3 normal = OrvikMath::GetParabolaPos(10, 30, 4, Vector3::forward());
    // The gravity changes only after the first throw was computed. With 20.1 the drop at distance
    // 4 is about 2.13 instead of 1.04, so the second throw is lower.
    engine::Physics::SetGravity({0, -20.1f, 0});
    Vector3 a = OrvikMath::GetParabolaPos(10, 30, 4, Vector3::forward());
    Vector3 b = OrvikMath::GetParabolaPos(10, 30, 4, Vector3::forward(), -20.1f);
    // Leaving the gravity out must equal passing the current value by hand, including the 0.1
    // taken off its size.
    EXPECT_EQ(a, b);
    EXPECT_LT(a.y, normal.y);
}
