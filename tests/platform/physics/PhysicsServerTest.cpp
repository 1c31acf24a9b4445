/*
 * Pins down how the Bullet physics server behaves through its public interface: contact phases,
 * kinematic motion, forces, locks, queries and odd input. The fixture gives each test a fresh
 * server; Make() builds a body with one collider and returns both handles, Step() advances the
 * world, and Tally() and Touching() then read the contact pairs of that step. Pairs describe the
 * last step only, so a test that counts phases has to look after every Step(). Expected values are
 * worked out by hand from the step length, with tolerances that leave room for the solver.
 */
#include "platform/physics/PhysicsServer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace platform::physics {
namespace {

// 50 steps make one second, so a kinematic move of 0.1 per step is a speed of 5 units per second.
constexpr float kDt = 0.02f;

// Takes half sizes: Box(10, 0.5f, 10) is 20 wide, 1 high and 20 deep.
ShapeDesc Box(float hx, float hy, float hz) {
    ShapeDesc s;
    s.type = ShapeType::Box;
    s.halfExtents = {hx, hy, hz};
    return s;
}
ShapeDesc Sphere(float r) {
    ShapeDesc s;
    s.type = ShapeType::Sphere;
    s.radius = r;
    return s;
}
// The height is the whole length, caps included: radius 0.5 and height 3 reach 1.5 from the
// centre, and the straight part ends at 1.0. Axis 1 stands along y and axis 2 lies along z.
ShapeDesc Capsule(float r, float height, int axis) {
    ShapeDesc s;
    s.type = ShapeType::Capsule;
    s.radius = r;
    s.height = height;
    s.axis = axis;
    return s;
}
// The rotation stays at its default, which the tests take as not turned.
Pose At(float x, float y, float z) {
    return {{x, y, z}, {}};
}
// The corners of a cube of side 2 about the origin, for hull colliders.
constexpr Vec3 kCube[] = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                          {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};

// A quaternion holds half the angle, hence 360 and not 180 in the divisor: 90 degrees give h =
// 0.785 and {0, 0.707, 0, 0.707}. A positive yaw of 90 turns local +x to world -z.
Quat YawDegrees(float deg) {
    const float h = deg * 3.14159265f / 360.0f;
    return {0, std::sin(h), 0, std::cos(h)};
}

// Sums over as many steps as a test feeds to Tally(); nothing resets them in between.
struct Counts {
    int enter = 0, stay = 0, exit = 0;
};

class PhysicsServerTest : public ::testing::Test {
  protected:
    // Tests that walk through a table put a new server here for each row. Handles belong to the
    // server that made them, so they must be made anew after that.
    std::unique_ptr<PhysicsServer> server = CreateBulletPhysicsServer();

    struct Made {
        BodyId body;
        ColliderId collider;
    };
    // The collider sits at the body's origin. Tests that need an offset, several colliders, locks
    // or a mass of their own build the descriptions by hand. A user value of 0 stands for "nothing
    // found" in the query tables, so colliders that are looked up there need another value.
    Made Make(BodyType type, const ShapeDesc& shape, Pose pose, bool trigger = false, int layer = 0,
              uint64_t user = 0) {
        BodyDesc b;
        b.type = type;
        b.pose = pose;
        const BodyId body = server->CreateBody(b);
        ColliderDesc c;
        c.shape = shape;
        c.isTrigger = trigger;
        c.layer = layer;
        c.userData = user;
        return {body, server->AddCollider(body, c)};
    }
    // The centre lies at -0.5 with a half height of 0.5, so the top face is at y = 0 and a resting
    // shape has its centre at its own half height.
    Made Floor(int layer = 0) {
        return Make(BodyType::Static, Box(10, 0.5f, 10), At(0, -0.5f, 0), false, layer);
    }

    // Phases seen for the pair of these two colliders over the last step.
    void Tally(ColliderId x, ColliderId y, Counts& counts) const {
        for (const ContactPair& p : server->contactPairs()) {
            // Which collider comes out as a and which as b is not fixed, so both orders count.
            if (!((p.a == x && p.b == y) || (p.a == y && p.b == x))) continue;
            if (p.phase == ContactPhase::Enter) ++counts.enter;
            if (p.phase == ContactPhase::Stay) ++counts.stay;
            if (p.phase == ContactPhase::Exit) ++counts.exit;
        }
    }
    bool Touching(ColliderId x, ColliderId y) const {
        for (const ContactPair& p : server->contactPairs())
            if (((p.a == x && p.b == y) || (p.a == y && p.b == x)) && p.phase != ContactPhase::Exit)
                return true;
        // A pair that ended in this step is still listed, with the phase Exit, and does not count
        // as touching.
        return false;
    }
    // The pairs of the steps in between are lost; only those of the last one can be read
    // afterwards.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) server->Step(kDt);
    }
};

// Falling from 2 to 0.5 takes about 0.55 seconds at normal gravity, or 28 steps, so well over 80
// of the 150 steps are spent touching.
TEST_F(PhysicsServerTest, DynamicBoxComesToRestOnStaticFloorWithOneEnterAndAStayEveryStep) {
    const Made floor = Floor();
    const Made box = Make(BodyType::Dynamic, Box(0.5f, 0.5f, 0.5f), At(0, 2, 0));
    Counts counts;
    int stepsTouching = 0;
    for (int i = 0; i < 150; ++i) {
        server->Step(kDt);
        Tally(floor.collider, box.collider, counts);
        if (Touching(floor.collider, box.collider)) ++stepsTouching;
    }
    EXPECT_NEAR(server->pose(box.body).position.y, 0.5f, 0.02f);
    EXPECT_NEAR(server->linearVelocity(box.body).y, 0.0f, 0.05f);
    EXPECT_EQ(counts.enter, 1);
    EXPECT_EQ(counts.exit, 0);
    // The first step of contact is the Enter and each later one a Stay. A pair that dropped out
    // and came back while the box settles would break this count as well as the single Enter.
    EXPECT_EQ(counts.stay, stepsTouching - 1);
    EXPECT_GT(stepsTouching, 80);
}

TEST_F(PhysicsServerTest, KinematicMoverCrossingATriggerReportsEnterStaysAndExitAndIsNotStopped) {
    const Made trigger = Make(BodyType::Static, Box(1, 1, 1), At(0, 0, 0), true);
    const Made mover = Make(BodyType::Kinematic, Box(0.25f, 0.25f, 0.25f), At(-3, 0, 0));
    Counts counts;
    int inside = 0;
    float x = -3;
    for (int i = 0; i < 60; ++i) {
        // 60 steps of 0.1 lead from -3 to 3, right through the trigger and out on the other side.
        x += 0.1f;
        server->MoveKinematic(mover.body, At(x, 0, 0));
        server->Step(kDt);
        Tally(trigger.collider, mover.collider, counts);
        if (Touching(trigger.collider, mover.collider)) ++inside;
    }
    // The mover ends where it was sent: a trigger reports the overlap but does not hold anything
    // back.
    EXPECT_NEAR(server->pose(mover.body).position.x, 3.0f, 1e-4f);
    EXPECT_EQ(counts.enter, 1);
    EXPECT_EQ(counts.exit, 1);
    EXPECT_EQ(counts.stay, inside - 1);
    // The mover's half size plus the trigger's half size on each side: 2.5 units at 0.1 per step.
    EXPECT_NEAR(inside, 25, 1);
    for (const ContactPair& p : server->contactPairs())
        EXPECT_EQ(p.pointCount, 0u) << "triggers carry no points";
}

TEST_F(PhysicsServerTest, ABodyThatStoodStillForLongIsSeenWhereverItIsMovedOrPlaced) {
    // Bounds are worked out again only for what was moved: a kinematic body that stood for many steps, then
    // moves or is placed in one go, must meet what is there, and leave it, in the same step.
    const Made trigger = Make(BodyType::Static, Box(1, 1, 1), At(0, 0, 0), true);
    // The sum of the half sizes is 1.25, so the mover touches the trigger while its x lies between
    // -1.25 and 1.25; -5 is far outside.
    const Made mover = Make(BodyType::Kinematic, Box(0.25f, 0.25f, 0.25f), At(-5, 0, 0));
    const Made ball = Make(BodyType::Dynamic, Sphere(0.25f), At(8, 5, 0));
    const Made ground = Make(BodyType::Static, Box(1, 0.5f, 1), At(8, -0.5f, 0));
    struct Case {
        const char* what;
        bool move;  // MoveKinematic over a step; otherwise placed at once between steps
        float x;
        bool inside;
    };
    const Case cases[] = {
        {"moved into the trigger", true, 0.5f, true},
        {"placed out of it", false, -5, false},
        {"placed into it", false, -0.5f, true},
        {"moved out of it", true, 3, false},
    };
    // The rows build on each other: every one starts where the one before left the mover, so their
    // order must stay in, out, in, out.
    for (const Case& c : cases) {
        for (int i = 0; i < 40; ++i) server->Step(kDt);  // standing still
        if (c.move)
            server->MoveKinematic(mover.body, At(c.x, 0, 0));
        else
            server->SetPose(mover.body, At(c.x, 0, 0));
        // Just one step: stale bounds would show up as a contact that begins or ends too late.
        server->Step(kDt);
        EXPECT_EQ(Touching(trigger.collider, mover.collider), c.inside) << c.what;
        std::vector<QueryHit> hits;
        // All layers, but no triggers: the single hit is then the mover itself, also where it
        // stands inside the trigger.
        server->Overlap(Box(0.1f, 0.1f, 0.1f), At(c.x, 0, 0), {~0u, false}, hits);
        EXPECT_EQ(hits.size(), 1u) << c.what << ": queries find it where it now is";
    }
    EXPECT_NEAR(server->pose(ball.body).position.y, 0.25f, 0.02f) << "a dynamic body still lands";
    EXPECT_TRUE(Touching(ball.collider, ground.collider));
    // A static body sleeps in Bullet's world, which leaves its bounds alone; placed anew, with no query
    // in between, it is met there at the next step.
    server->SetPose(ground.body, At(-8, -0.5f, 0));
    // Made only after the ground has been moved and dropped right over its new place; with the old
    // bounds the ball would fall through.
    const Made drop = Make(BodyType::Dynamic, Sphere(0.25f), At(-8, 1, 0));
    for (int i = 0; i < 60; ++i) server->Step(kDt);
    EXPECT_NEAR(server->pose(drop.body).position.y, 0.25f, 0.02f) << "lands on the ground placed anew";
}

TEST_F(PhysicsServerTest, PairsNeedADynamicBodyOrATriggerWithAMovingBody) {
    struct Case {
        const char* name;
        BodyType typeA;
        bool triggerA;
        BodyType typeB;
        bool triggerB;
        bool reported;
    };
    const Case cases[] = {
        {"static solid, kinematic solid", BodyType::Static, false, BodyType::Kinematic, false, false},
        {"kinematic solid, kinematic solid", BodyType::Kinematic, false, BodyType::Kinematic, false, false},
        {"static solid, dynamic solid", BodyType::Static, false, BodyType::Dynamic, false, true},
        {"static trigger, static solid", BodyType::Static, true, BodyType::Static, false, false},
        {"static trigger, kinematic solid", BodyType::Static, true, BodyType::Kinematic, false, true},
        {"kinematic trigger, static solid", BodyType::Kinematic, true, BodyType::Static, false, true},
        {"static trigger, dynamic solid", BodyType::Static, true, BodyType::Dynamic, false, true},
        {"static trigger, kinematic trigger", BodyType::Static, true, BodyType::Kinematic, true, true},
        {"static trigger, static trigger", BodyType::Static, true, BodyType::Static, true, false},
    };
    // Two solids make a pair only if one of them is dynamic. With a trigger on either side it is
    // enough that one body is not static. Each row gets its own server, so no pair is left over
    // from the row before.
    for (const Case& c : cases) {
        server = CreateBulletPhysicsServer();
        // Without gravity a dynamic body stays where it was put for the one step that is looked
        // at.
        server->SetGravity({0, 0, 0});
        const Made a = Make(c.typeA, Box(1, 1, 1), At(0, 0, 0), c.triggerA);
        // Placed so that it overlaps the first box from the start; one step is enough to show
        // whether a pair is reported.
        const Made b = Make(c.typeB, Box(0.5f, 0.5f, 0.5f), At(0.5f, 0.2f, 0), c.triggerB);
        server->Step(kDt);
        EXPECT_EQ(Touching(a.collider, b.collider), c.reported) << c.name;
    }
}

TEST_F(PhysicsServerTest, KinematicBoxPushesADynamicBoxAndTheirPairBeginsOnce) {
    server->SetGravity({0, 0, 0});
    const Made pusher = Make(BodyType::Kinematic, Box(0.5f, 0.5f, 0.5f), At(-3, 0, 0));
    const Made box = Make(BodyType::Dynamic, Box(0.5f, 0.5f, 0.5f), At(0, 0, 0));
    Counts counts;
    float x = -3;
    for (int i = 0; i < 40; ++i) {
        // The boxes meet when the pusher's centre reaches -1, after 20 steps. It goes on for five
        // more and stops at -3 + 25 * 0.1 = -0.5.
        if (i < 25) x += 0.1f;  // 5 units per second, then it stops
        server->MoveKinematic(pusher.body, At(x, 0, 0));
        server->Step(kDt);
        Tally(pusher.collider, box.collider, counts);
        // True in the step that brought the Enter; from the next Stay on, the details are not
        // looked at again.
        if (counts.enter == 1 && counts.stay == 0) {
            for (const ContactPair& p : server->contactPairs()) {
                if (p.phase != ContactPhase::Enter) continue;
                // firstPoint is an index into one list shared by all pairs, so it may be used only
                // if the pair has points.
                ASSERT_GT(p.pointCount, 0u);
                // Normals point from b towards a; here along x between the two boxes.
                const ContactPoint& cp = server->contactPoints()[p.firstPoint];
                // The pusher is on the left. If it is a, the direction from b to a is -x,
                // otherwise +x.
                const float towardsA = p.a == pusher.collider ? -1.0f : 1.0f;
                EXPECT_NEAR(cp.normal.x, towardsA, 1e-3f);
                // The box was at rest, the pusher came at 5 units per second.
                EXPECT_NEAR(std::fabs(p.relativeVelocity.x), 5.0f, 1e-3f);
            }
        }
    }
    EXPECT_EQ(counts.enter, 1);
    EXPECT_GT(server->linearVelocity(box.body).x, 4.0f) << "the kinematic body pushes";
    EXPECT_NEAR(server->pose(pusher.body).position.x, -0.5f, 1e-4f) << "and is not pushed back";
    // The pusher halts at once while the box keeps its speed, as there is neither gravity nor a
    // floor to slow it, so the pair ends exactly once.
    EXPECT_EQ(counts.exit, 1) << "the box flies off once the pusher stops";
}

TEST_F(PhysicsServerTest, KinematicVelocityComesFromMovesAndNotFromTeleports) {
    const Made k = Make(BodyType::Kinematic, Box(0.5f, 0.5f, 0.5f), At(0, 0, 0));
    server->MoveKinematic(k.body, At(0.1f, 0, 0));
    EXPECT_NEAR(server->pose(k.body).position.x, 0.0f, 1e-6f) << "a move happens during the step";
    server->Step(kDt);
    EXPECT_NEAR(server->pose(k.body).position.x, 0.1f, 1e-6f);
    // 0.1 units in 0.02 seconds.
    EXPECT_NEAR(server->linearVelocity(k.body).x, 5.0f, 1e-3f);
    server->SetPose(k.body, At(4, 0, 0));
    server->Step(kDt);
    // Placing from 0.1 to 4 would be 195 units per second if it counted as motion, and such a
    // speed would be passed on to whatever the body touches.
    EXPECT_NEAR(server->linearVelocity(k.body).x, 0.0f, 1e-6f);
    EXPECT_NEAR(server->pose(k.body).position.x, 4.0f, 1e-6f);
    // Standing for a while, then moved again, turned, and left standing.
    for (int i = 0; i < 10; ++i) server->Step(kDt);
    for (int i = 0; i < 3; ++i) {
        // Each step adds 0.1 along z and 2 degrees of yaw, which is 5 units per second and 100
        // degrees, or about 1.75 radians, per second. The first of the three steps must already
        // show the full speed, although the body stood still before.
        server->MoveKinematic(k.body, {{4, 0, 0.1f * (i + 1)}, YawDegrees(2.0f * (i + 1))});
        server->Step(kDt);
        EXPECT_NEAR(server->linearVelocity(k.body).z, 5.0f, 1e-3f) << "moving again, step " << i;
        EXPECT_NEAR(server->angularVelocity(k.body).y, 2.0f * 3.14159265f / 180 * 50, 1e-2f) << i;
    }
    // Moved on without turning further: the turn is exactly none.
    server->MoveKinematic(k.body, {{4, 0, 0.4f}, YawDegrees(6.0f)});
    server->Step(kDt);
    EXPECT_NEAR(server->linearVelocity(k.body).z, 5.0f, 1e-3f) << "moving on";
    // Compared exactly: the same rotation given twice must not leave a rounding remainder that
    // looks like a slow turn.
    EXPECT_EQ(server->angularVelocity(k.body).y, 0.0f) << "moving on";
    server->Step(kDt);
    // A step with no move before it sets the velocity to zero; the last speed does not linger.
    EXPECT_EQ(server->linearVelocity(k.body).z, 0.0f) << "standing again";
    EXPECT_EQ(server->angularVelocity(k.body).y, 0.0f);
}

TEST_F(PhysicsServerTest, PoseReadsBackTheRotationGivenOrReachedInTheStep) {
    server->SetGravity({0, 0, 0});
    // q and -q are the same rotation, so the absolute value of the dot product is compared with 1.
    // The product falls with the square of the angle between them: a tolerance of 1e-5 allows
    // about half a degree, 1e-3 about five.
    auto expectYaw = [&](BodyId body, float degrees, const char* what, float tolerance = 1e-5f) {
        const Quat want = YawDegrees(degrees), got = server->pose(body).rotation;
        const float dot = want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w;
        EXPECT_NEAR(std::fabs(dot), 1.0f, tolerance) << what << ": " << degrees;
    };
    const Made k = Make(BodyType::Kinematic, Box(0.5f, 0.5f, 0.5f), At(0, 0, 0));
    Quat twice = YawDegrees(30);
    // Still the rotation by 30 degrees, but of length 2. The server has to bring it to length 1,
    // both when placing here and when moving further down.
    twice.x *= 2, twice.y *= 2, twice.z *= 2, twice.w *= 2;
    server->SetPose(k.body, {{1, 0, 0}, twice});
    const Quat read = server->pose(k.body).rotation;
    EXPECT_NEAR(read.x * read.x + read.y * read.y + read.z * read.z + read.w * read.w, 1.0f, 1e-5f);
    expectYaw(k.body, 30, "given unnormalised");
    server->MoveKinematic(k.body, {{1, 0, 0}, YawDegrees(60)});
    expectYaw(k.body, 30, "a move waits for the step");
    server->Step(kDt);
    expectYaw(k.body, 60, "moved");
    server->MoveKinematic(k.body, {{1, 0, 0}, twice});
    server->Step(kDt);
    expectYaw(k.body, 30, "moved back");

    const Made spinner = Make(BodyType::Dynamic, Sphere(0.5f), At(5, 0, 0));
    server->SetPose(spinner.body, {{5, 0, 0}, YawDegrees(10)});
    expectYaw(spinner.body, 10, "placed");
    // A quarter turn per second over 50 steps adds 90 degrees to the 10 it starts with.
    server->SetAngularVelocity(spinner.body, {0, 90 * 3.14159265f / 180, 0});
    for (int i = 0; i < 50; ++i) server->Step(kDt);
    expectYaw(spinner.body, 100, "turned by the step (less a little drag)", 1e-3f);
}

TEST_F(PhysicsServerTest, LayersThatDoNotCollideLetABodyFallThrough) {
    constexpr int kFloor = 8, kPlayer = 9;
    Floor(kFloor);
    const Made ball = Make(BodyType::Dynamic, Sphere(0.5f), At(0, 1, 0), false, kPlayer);
    server->SetLayersCollide(kFloor, kPlayer, false);
    // Set as floor and player, asked as player and floor: the setting holds for both orders.
    EXPECT_FALSE(server->LayersCollide(kPlayer, kFloor));
    Steps(50);
    // One second of free fall is about 4.9 units, from y = 1 to nearly -4.
    EXPECT_LT(server->pose(ball.body).position.y, -2.0f);
    server->SetLayersCollide(kFloor, kPlayer, true);
    server->SetPose(ball.body, At(0, 1, 0));
    // The ball is still falling at close to 10 units per second; without this it would hit the
    // floor at that speed right after being put back.
    server->SetLinearVelocity(ball.body, {0, 0, 0});
    Steps(50);
    EXPECT_NEAR(server->pose(ball.body).position.y, 0.5f, 0.02f);
}

TEST_F(PhysicsServerTest, RemovedColliderLeavesItsPairsWithoutAnExitAndComesBackWithAnEnter) {
    const Made trigger = Make(BodyType::Static, Box(1, 1, 1), At(0, 0, 0), true);
    const Made mover = Make(BodyType::Kinematic, Box(0.25f, 0.25f, 0.25f), At(0, 0, 0));
    Steps(3);
    ASSERT_TRUE(Touching(trigger.collider, mover.collider));
    server->RemoveCollider(mover.collider);
    EXPECT_FALSE(server->IsValid(mover.collider));
    server->Step(kDt);
    // The pair disappears without a word: no Exit is reported for a collider that no longer
    // exists, so whoever keeps track of contacts must drop them on removal.
    EXPECT_TRUE(server->contactPairs().empty());
    ColliderDesc again;
    again.shape = Box(0.25f, 0.25f, 0.25f);
    const ColliderId back = server->AddCollider(mover.body, again);
    EXPECT_FALSE(back == mover.collider) << "a new handle, even in the old slot";
    server->Step(kDt);
    Counts counts;
    Tally(trigger.collider, back, counts);
    // Although it stands in the same place with the same shape, the new collider has no history
    // and starts with an Enter.
    EXPECT_EQ(counts.enter, 1);
}

TEST_F(PhysicsServerTest, DestroyedBodyHandlesAnswerInvalid) {
    const Made m = Make(BodyType::Dynamic, Sphere(0.5f), At(0, 0, 0));
    server->DestroyBody(m.body);
    EXPECT_FALSE(server->IsValid(m.body));
    // Destroying a body takes its colliders with it.
    EXPECT_FALSE(server->IsValid(m.collider));
    server->SetPose(m.body, At(1, 1, 1));  // ignored, no crash
    // The new body may take over the freed place. The old handle must not come to mean the new
    // body, which the two checks below make sure of.
    const Made n = Make(BodyType::Dynamic, Sphere(0.5f), At(0, 0, 0));
    EXPECT_FALSE(n.body == m.body);
    EXPECT_FALSE(server->IsValid(m.body));
}

TEST_F(PhysicsServerTest, ImpulseChangesVelocityByImpulseOverMassAndAngularImpulseByInverseInertia) {
    server->SetGravity({0, 0, 0});
    BodyDesc d;
    d.type = BodyType::Dynamic;
    d.mass = 2.0f;
    // Any drag would take a little off the 2 rad/s expected below.
    d.angularDrag = 0;
    const BodyId body = server->CreateBody(d);
    ColliderDesc c;
    c.shape = Sphere(0.5f);
    server->AddCollider(body, c);
    // The change in velocity is impulse over mass: 3 / 2 = 1.5 along x and -1 / 2 = -0.5 along z.
    server->AddForce(body, {3, 0, -1}, ForceMode::Impulse);
    server->AddTorque(body, {0, 0.4f, 0}, ForceMode::Impulse);
    server->Step(kDt);
    const Vec3 v = server->linearVelocity(body);
    EXPECT_NEAR(v.x, 1.5f, 1e-4f);
    EXPECT_NEAR(v.z, -0.5f, 1e-4f);
    // A solid ball: I = 2/5 m r^2 = 0.2, so 0.4 / 0.2 = 2 rad/s.
    EXPECT_NEAR(server->angularVelocity(body).y, 2.0f, 1e-3f);
    // This mode leaves the mass out, so a body of mass 2 gets the full 4 and not 2. It can be read
    // back without a step.
    server->AddForce(body, {0, 4, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(server->linearVelocity(body).y, 4.0f, 1e-5f);
}

TEST_F(PhysicsServerTest, ForcesActOverTheStepAndAreThenCleared) {
    server->SetGravity({0, 0, 0});
    const Made m = Make(BodyType::Dynamic, Sphere(0.5f), At(0, 0, 0));
    server->AddForce(m.body, {10, 0, 0}, ForceMode::Force);  // mass 1
    server->Step(kDt);
    // 10 / 1 * 0.02 = 0.2.
    EXPECT_NEAR(server->linearVelocity(m.body).x, 0.2f, 1e-4f);
    server->Step(kDt);
    // A force kept for a second step would give 0.4 here.
    EXPECT_NEAR(server->linearVelocity(m.body).x, 0.2f, 1e-4f);
    // With a mass of 1 this gives the same number as a plain force.
    server->AddForce(m.body, {0, 10, 0}, ForceMode::Acceleration);
    server->Step(kDt);
    EXPECT_NEAR(server->linearVelocity(m.body).y, 0.2f, 1e-4f);
}

TEST_F(PhysicsServerTest, LocksHoldTheFrozenAxesOnly) {
    struct Case {
        const char* name;
        uint8_t locks;
        float yaw;           // degrees the body is turned about y before the kick
        bool linearXMoves;   // sideways velocity survives
        Vec3 freeTurnLocal;  // which local axes may still turn (1) or not (0)
    };
    // Leaves the body free to move in every direction but to turn only about its own x axis, which
    // is pitching up and down.
    const uint8_t driving = Lock::AngularY | Lock::AngularZ;  // engine value 96
    const uint8_t flight = Lock::LinearX | Lock::AngularX | Lock::AngularY | Lock::AngularZ;  // 114
    const Case cases[] = {
        {"driving", driving, 0, true, {1, 0, 0}},
        {"driving, turned", driving, 90, true, {1, 0, 0}},
        {"flight", flight, 0, false, {0, 0, 0}},
        {"free", 0, 0, true, {1, 1, 1}},
    };
    // The row turned by 90 degrees shows that turning is frozen about the body's own axes and not
    // the world's: there its x axis points along world z.
    for (const Case& c : cases) {
        server = CreateBulletPhysicsServer();
        server->SetGravity({0, 0, 0});
        BodyDesc d;
        d.type = BodyType::Dynamic;
        d.locks = c.locks;
        d.angularDrag = 0;
        d.pose.rotation = YawDegrees(c.yaw);
        const BodyId body = server->CreateBody(d);
        ColliderDesc col;
        col.shape = Box(0.5f, 0.5f, 1.0f);
        server->AddCollider(body, col);
        // The body gets the same push along all three world axes and the same twist about them, so
        // whatever does not move afterwards was held by a lock.
        server->AddForce(body, {1, 1, 1}, ForceMode::Impulse);
        server->AddTorque(body, {0.3f, 0.3f, 0.3f}, ForceMode::Impulse);
        Steps(10);
        const Vec3 v = server->linearVelocity(body);
        EXPECT_EQ(std::fabs(v.x) > 0.5f, c.linearXMoves) << c.name;
        EXPECT_NEAR(v.y, 1.0f, 1e-3f) << c.name;
        // Speed 1 over ten steps of 0.02 seconds makes 0.2 units. With the x axis locked the body
        // must not drift at all.
        EXPECT_NEAR(server->pose(body).position.x, c.linearXMoves ? 0.2f : 0.0f, 1e-3f) << c.name;
        // Angular velocity in the body's own axes.
        const Quat q = server->pose(body).rotation;
        const Vec3 w = server->angularVelocity(body);
        // Rotate w by the inverse of q.
        const float qx = -q.x, qy = -q.y, qz = -q.z, qw = q.w;
        // Rotation by a unit quaternion without a matrix: t = 2 * (q x w), and the result is w +
        // qw * t + q x t. The vector part was negated above, which makes it the inverse rotation,
        // from world axes to the body's own.
        const float tx = 2 * (qy * w.z - qz * w.y), ty = 2 * (qz * w.x - qx * w.z),
                    tz = 2 * (qx * w.y - qy * w.x);
        const Vec3 local{w.x + qw * tx + (qy * tz - qz * ty), w.y + qw * ty + (qz * tx - qx * tz),
                         w.z + qw * tz + (qx * ty - qy * tx)};
        // Checked both ways: a locked axis must stand still and a free one must really turn, so a
        // lock on too many axes fails as well.
        EXPECT_EQ(std::fabs(local.x) > 1e-3f, c.freeTurnLocal.x > 0) << c.name;
        EXPECT_EQ(std::fabs(local.y) > 1e-3f, c.freeTurnLocal.y > 0) << c.name;
        EXPECT_EQ(std::fabs(local.z) > 1e-3f, c.freeTurnLocal.z > 0) << c.name;
        // Skips the free row, where the body tumbles and has no fixed heading to compare.
        if (c.freeTurnLocal.y == 0 && c.freeTurnLocal.z == 0) {
            // Only pitched, if at all: the heading is the start yaw and the side axis stays level.
            const float fwdX = 2 * (q.x * q.z + q.w * q.y), fwdZ = 1 - 2 * (q.x * q.x + q.y * q.y);
            // The y part of the body's x axis after rotation; it is 0 as long as the body does not
            // roll.
            const float rightY = 2 * (q.x * q.y + q.w * q.z);
            // fwdX and fwdZ are the body's z axis seen from above. Pitching shortens this arrow
            // but does not turn it, so the heading stays at the start yaw.
            EXPECT_NEAR(std::atan2(fwdX, fwdZ) * 180.0f / 3.14159265f, c.yaw, 0.05f) << c.name;
            EXPECT_NEAR(rightY, 0.0f, 1e-3f) << c.name;
        }
    }
}

TEST_F(PhysicsServerTest, QueriesFilterByLayerMaskAndTriggerChoice) {
    // Three boxes in a row along z, on layers 3, 4 and 5, the last one a trigger. All queries
    // start at z = -5, so 30 is the nearest, then 40, then 50.
    Make(BodyType::Static, Box(0.5f, 0.5f, 0.5f), At(0, 0, 2), false, 3, 30);
    Make(BodyType::Static, Box(0.5f, 0.5f, 0.5f), At(0, 0, 4), false, 4, 40);
    Make(BodyType::Static, Box(0.5f, 0.5f, 0.5f), At(0, 0, 6), true, 5, 50);
    struct Case {
        const char* name;
        uint32_t mask;
        bool includeTriggers;
        uint64_t nearest;  // 0: nothing
        size_t all;
    };
    const Case cases[] = {
        {"everything", 0xFFFFFFFFu, true, 30, 3},
        {"layer 4 only", 1u << 4, true, 40, 1},
        {"layers 4 and 5", (1u << 4) | (1u << 5), true, 40, 2},
        {"trigger layer without triggers", 1u << 5, false, 0, 0},
        {"trigger layer with triggers", 1u << 5, true, 50, 1},
        {"no layer", 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        QueryFilter f{c.mask, c.includeTriggers};
        QueryHit hit;
        const bool any = server->Raycast({0, 0, -5}, {0, 0, 1}, 100, f, &hit);
        EXPECT_EQ(any, c.nearest != 0) << c.name;
        // The hit is looked at only after a success, since the same variable is used again by the
        // cast below.
        if (any) {
            EXPECT_EQ(hit.userData, c.nearest) << c.name;
        }
        std::vector<QueryHit> hits;
        server->RaycastAll({0, 0, -5}, {0, 0, 1}, 100, f, hits);
        EXPECT_EQ(hits.size(), c.all) << c.name;
        // Emptied before each further query, so that the size is the count of that query alone.
        hits.clear();
        // Half a length of 3.5 around z = 4 reaches from 0.5 to 7.5 and so covers all three boxes;
        // what is missing from the result was left out by the filter.
        server->Overlap(Box(0.5f, 0.5f, 3.5f), At(0, 0, 4), f, hits);
        EXPECT_EQ(hits.size(), c.all) << c.name << " (overlap)";
        hits.clear();
        EXPECT_EQ(server->ShapeCast(Sphere(0.3f), At(0, 0, -5), {0, 0, 1}, 100, f, &hit), c.nearest != 0)
            << c.name;
        if (c.nearest) {
            EXPECT_EQ(hit.userData, c.nearest) << c.name << " (sphere cast)";
        }
    }
}

TEST_F(PhysicsServerTest, CastsReportTheNearestColliderWithPointNormalAndDistance) {
    // Made in the order 8, 3, 5, so a result in order of creation would not pass for one in order
    // of distance.
    Make(BodyType::Static, Box(0.5f, 0.5f, 0.5f), At(0, 0, 8), false, 0, 8);
    Make(BodyType::Static, Box(0.5f, 0.5f, 0.5f), At(0, 0, 3), false, 0, 3);
    Make(BodyType::Static, Box(0.5f, 0.5f, 0.5f), At(0, 0, 5), false, 0, 5);
    QueryHit hit;
    // The direction has length 2, yet the distance comes back in world units: the near face is at
    // 3 - 0.5 = 2.5, not at 1.25.
    ASSERT_TRUE(server->Raycast({0, 0, 0}, {0, 0, 2}, 100, {}, &hit));
    EXPECT_EQ(hit.userData, 3u);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    ASSERT_TRUE(server->ShapeCast(Sphere(0.5f), At(0, 0, 0), {0, 0, 1}, 100, {}, &hit));
    EXPECT_EQ(hit.userData, 3u);
    // For a shape the distance is how far its centre travels until it touches: 2.5 to the face
    // less the radius of 0.5. The point is still the place on the box, at z = 2.5.
    EXPECT_NEAR(hit.distance, 2.0f, 1e-2f);
    EXPECT_NEAR(hit.point.z, 2.5f, 1e-2f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-2f);

    ASSERT_TRUE(server->ShapeCast(Box(0.2f, 0.2f, 0.2f), At(0, 0, 0), {0, 0, 1}, 100, {}, &hit));
    EXPECT_EQ(hit.userData, 3u);
    // 2.5 less the probe's half size of 0.2.
    EXPECT_NEAR(hit.distance, 2.3f, 2e-2f);

    std::vector<QueryHit> hits;
    server->ShapeCastAll(Sphere(0.5f), At(0, 0, 0), {0, 0, 1}, 100, {}, hits);
    ASSERT_EQ(hits.size(), 3u);
    // All hits are listed from near to far.
    EXPECT_EQ(hits[0].userData, 3u);
    EXPECT_EQ(hits[1].userData, 5u);
    EXPECT_EQ(hits[2].userData, 8u);

    // The face is at 2.5, so a ray of length 2.4 ends before it. A direction of zero length counts
    // as no hit and is not an error.
    EXPECT_FALSE(server->Raycast({0, 0, 0}, {0, 0, 1}, 2.4f, {}, &hit)) << "short of the first box";
    EXPECT_FALSE(server->Raycast({0, 0, 0}, {0, 0, 0}, 100, {}, &hit)) << "no direction";
}

TEST_F(PhysicsServerTest, CastsAndRaysIgnoreCollidersThatContainTheirStart) {
    Make(BodyType::Static, Box(1, 1, 1), At(0, 0, 0), false, 0, 1);
    Make(BodyType::Static, Box(0.5f, 0.5f, 0.5f), At(0, 0, 4), false, 0, 2);
    QueryHit hit;
    ASSERT_TRUE(server->Raycast({0, 0, 0}, {0, 0, 1}, 100, {}, &hit));
    // The ray starts in the middle of box 1; without the rule it would hit that box from within,
    // or at distance 0, and never report the one behind it.
    EXPECT_EQ(hit.userData, 2u);
    // The box ends at z = 1 and the sphere's centre is at 0.8, so the two overlap before the cast
    // begins.
    ASSERT_TRUE(server->ShapeCast(Sphere(0.5f), At(0, 0, 0.8f), {0, 0, 1}, 100, {}, &hit));
    EXPECT_EQ(hit.userData, 2u) << "overlaps the first box at its start";
    ASSERT_TRUE(server->ShapeCast(Box(0.4f, 0.4f, 0.4f), At(0, 0, 0), {0, 0, 1}, 100, {}, &hit));
    EXPECT_EQ(hit.userData, 2u);
    // A sphere cast from above onto the box it does not touch yet does hit it.
    ASSERT_TRUE(server->ShapeCast(Sphere(0.5f), At(0, 2, 0), {0, -1, 0}, 0.72f, {}, &hit));
    EXPECT_EQ(hit.userData, 1u);
    // The box's top is at 1 and the sphere's lowest point at 1.5, which leaves a gap of 0.5,
    // within the cast's length of 0.72.
    EXPECT_NEAR(hit.distance, 0.5f, 1e-2f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-2f);
}

TEST_F(PhysicsServerTest, OverlapsFindTouchingShapesOfEveryKind) {
    Make(BodyType::Static, Box(0.5f, 0.5f, 0.5f), At(0, 0, 0), false, 0, 1);
    Make(BodyType::Static, Sphere(0.5f), At(3, 0, 0), false, 0, 2);
    Make(BodyType::Static, Capsule(0.5f, 3, 2), At(6, 0, 0), false, 0, 3);
    // A ground quad (a triangle mesh), a hull cube and a body of two boxes 3 apart (a compound).
    const Vec3 quad[] = {{8, 0, -1}, {10, 0, -1}, {10, 0, 1}, {8, 0, 1}};
    // Two triangles that share the edge from corner 0 to corner 2, both wound so that their
    // normals point up.
    const uint32_t quadIndices[] = {0, 2, 1, 0, 3, 2};
    const BodyId shapes = server->CreateBody(BodyDesc{});
    ColliderDesc mesh, hull, front, back;
    mesh.shape.type = ShapeType::TriangleMesh;
    mesh.shape.vertices = quad;
    mesh.shape.indices = quadIndices;
    mesh.userData = 4;
    hull.shape.type = ShapeType::ConvexMesh;
    hull.shape.vertices = kCube;
    hull.local = At(13, 0, 0);
    hull.userData = 5;
    server->AddCollider(shapes, mesh);
    server->AddCollider(shapes, hull);
    BodyDesc pair;
    pair.type = BodyType::Kinematic;
    // The turn by 90 degrees takes the body's local x to world -z, so the front box at local x =
    // 1.5 ends up at z = 6 - 1.5.
    pair.pose = {{0, 0, 6}, YawDegrees(90)};
    const BodyId twin = server->CreateBody(pair);
    // The two boxes differ only in place and user value, so a hit tells which part of the body was
    // found, not just that the body was.
    front.shape = back.shape = Box(0.5f, 0.5f, 0.5f);
    front.local = At(1.5f, 0, 0);  // turned with the body: at z 4.5
    front.userData = 6;
    back.local = At(-1.5f, 0, 0);  // at z 7.5
    back.userData = 7;
    server->AddCollider(twin, front);
    server->AddCollider(twin, back);
    struct Case {
        const char* name;
        ShapeDesc probe;
        Pose pose;
        uint64_t found;  // 0: nothing
    };
    const Case cases[] = {
        {"sphere over the box corner", Sphere(0.3f), At(0.7f, 0.7f, 0.55f), 1},
        {"sphere next to the box", Sphere(0.3f), At(0, 0, 0.85f), 0},
        {"box grazing the ball", Box(0.5f, 0.5f, 0.5f), At(3.95f, 0, 0), 2},
        {"box clear of the ball", Box(0.5f, 0.5f, 0.5f), At(4.1f, 0, 0), 0},
        {"sphere at the capsule's end", Sphere(0.2f), At(6, 0, 1.6f), 3},
        {"sphere past the capsule's end", Sphere(0.2f), At(6, 0, 1.8f), 0},
        {"bar turned towards the box", Box(1.5f, 0.1f, 0.1f), {{1.4f, 0, 1.4f}, YawDegrees(-45)}, 1},
        {"bar turned across", Box(1.5f, 0.1f, 0.1f), {{1.4f, 0, 1.4f}, YawDegrees(45)}, 0},
        {"sphere resting on the mesh", Sphere(0.3f), At(9, 0.29f, 0), 4},
        {"sphere above the mesh", Sphere(0.3f), At(9, 0.35f, 0), 0},
        {"box sunk into the mesh", Box(0.2f, 0.2f, 0.2f), At(9.5f, 0, 0.5f), 4},
        {"box inside the hull", Box(0.2f, 0.2f, 0.2f), At(13, 0, 0), 5},
        {"sphere beside the hull", Sphere(0.5f), At(13, 0, 1.6f), 0},
        {"sphere on the hull's corner", Sphere(0.5f), At(14.25f, 1.25f, 1.25f), 5},
        {"sphere on the front box", Sphere(0.2f), At(0, 0, 4.1f), 6},
        {"sphere on the back box", Sphere(0.2f), At(0, 0.6f, 7.5f), 7},
        {"sphere between the two", Sphere(0.2f), At(0, 0, 6), 0},
    };
    // Most near misses come close enough to tell the true shape from its bounds. The bar turned
    // across has bounds that reach to 0.27, inside the box's 0.5, yet the bar itself passes the
    // corner. The sphere over the box corner is sqrt(0.2^2 + 0.2^2 + 0.05^2) = 0.287 away, just
    // under its radius of 0.3.
    for (const Case& c : cases) {
        std::vector<QueryHit> hits;
        server->Overlap(c.probe, c.pose, {}, hits);
        // An ASSERT, because the lines below read the first entry.
        ASSERT_EQ(hits.size(), c.found ? 1u : 0u) << c.name;
        if (c.found) {
            EXPECT_EQ(hits[0].userData, c.found) << c.name;
        }
        // The yes or no query has to agree with the list in every row.
        EXPECT_EQ(server->CheckOverlap(c.probe, c.pose, {}), c.found != 0) << c.name;
    }
}

TEST_F(PhysicsServerTest, ClosestPointLiesOnTheSurfaceOrIsThePointInside) {
    // The half size of 1 lies along x before the turn and along z after it, so an answer that
    // ignored the rotation would be wrong in both directions.
    const Made box = Make(BodyType::Static, Box(1, 0.5f, 0.5f), {{0, 0, 0}, YawDegrees(90)});
    const Made ball = Make(BodyType::Static, Sphere(1), At(10, 0, 0));
    // Upright: the straight part runs from y = -1 to 1, and the caps reach to 1.5.
    const Made capsule = Make(BodyType::Static, Capsule(0.5f, 3, 1), At(20, 0, 0));
    BodyDesc d;
    const BodyId hullBody = server->CreateBody(d);
    ColliderDesc hc;
    hc.shape.type = ShapeType::ConvexMesh;
    hc.shape.vertices = kCube;
    hc.local = At(30, 0, 0);
    const ColliderId hull = server->AddCollider(hullBody, hc);
    struct Case {
        const char* name;
        ColliderId collider;
        Vec3 point;
        Vec3 expected;
        float tolerance;
    };
    const Case cases[] = {
        // Turned 90 degrees about y, the box's long side runs along z.
        {"box, beside its long side", box.collider, {3, 0, 0}, {0.5f, 0, 0}, 1e-4f},
        {"box, past its end", box.collider, {0, 0, 5}, {0, 0, 1}, 1e-4f},
        {"box, inside", box.collider, {0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}, 1e-6f},
        {"ball", ball.collider, {13, 4, 0}, {10.6f, 0.8f, 0}, 1e-4f},
        {"ball, inside", ball.collider, {10.2f, 0, 0}, {10.2f, 0, 0}, 1e-6f},
        {"capsule, above its cap", capsule.collider, {20, 5, 0}, {20, 1.5f, 0}, 1e-4f},
        {"capsule, beside its middle", capsule.collider, {22, 0.3f, 0}, {20.5f, 0.3f, 0}, 1e-4f},
        {"hull, beside a face", hull, {33, 0.2f, 0}, {31, 0.2f, 0}, 0.02f},
        {"hull, inside", hull, {30.5f, 0, 0}, {30.5f, 0, 0}, 1e-6f},
    };
    // For the ball, the point (13, 4) is (3, 4) from the centre, at distance 5; scaled to the
    // radius of 1 this is (0.6, 0.8), hence (10.6, 0.8). A point inside comes back unchanged and
    // is not pushed out to the surface. The hull gets a wider tolerance than the other shapes.
    for (const Case& c : cases) {
        const Vec3 q = server->ClosestPoint(c.collider, c.point);
        EXPECT_NEAR(q.x, c.expected.x, c.tolerance) << c.name;
        EXPECT_NEAR(q.y, c.expected.y, c.tolerance) << c.name;
        EXPECT_NEAR(q.z, c.expected.z, c.tolerance) << c.name;
    }
    // The bounds follow the turn as well: 1 along z and 0.5 along x.
    const Aabb bounds = server->bounds(box.collider);
    EXPECT_NEAR(bounds.min.z, -1.0f, 1e-3f);
    EXPECT_NEAR(bounds.max.x, 0.5f, 1e-3f);
}

TEST_F(PhysicsServerTest, CollidersOfOneBodyReportThemselvesInContactsAndQueries) {
    // Keeps the two balls where they are put, so that one step shows their contacts.
    server->SetGravity({0, 0, 0});
    BodyDesc d;
    d.type = BodyType::Kinematic;
    const BodyId body = server->CreateBody(d);
    ColliderDesc left, right, sensor;
    left.shape = Box(0.5f, 0.5f, 0.5f);
    left.local = At(-2, 0, 0);
    left.userData = 1;
    right.shape = Sphere(0.5f);
    right.local = At(2, 0, 0);
    right.userData = 2;
    // On a layer of its own, so that a mask can pick out this one collider of the body.
    right.layer = 6;
    sensor.shape = Sphere(1);
    sensor.local = At(0, 0, 3);
    sensor.isTrigger = true;
    sensor.userData = 3;
    const ColliderId l = server->AddCollider(body, left);
    const ColliderId r = server->AddCollider(body, right);
    const ColliderId s = server->AddCollider(body, sensor);
    // The centres are 0.7 apart and the radii add up to 0.8, so the ball touches the right
    // collider from the start. The left one is about 4 units away and must not be named in its
    // place.
    const Made ball = Make(BodyType::Dynamic, Sphere(0.3f), At(2, 0.7f, 0), false, 0, 10);
    const Made near = Make(BodyType::Dynamic, Sphere(0.3f), At(0, 0, 3.5f), false, 0, 11);
    server->Step(kDt);
    EXPECT_TRUE(Touching(r, ball.collider));
    EXPECT_FALSE(Touching(l, ball.collider));
    EXPECT_TRUE(Touching(s, near.collider));
    EXPECT_FALSE(Touching(l, r)) << "one body never meets itself";

    std::vector<QueryHit> hits;
    server->Overlap(Sphere(0.1f), At(-2, 0, 0), {}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].userData, 1u);
    hits.clear();
    // The box covers the left collider too; the mask leaves only the one on layer 6. So the filter
    // looks at the layer of each collider and not at one layer for the whole body.
    server->Overlap(Box(3, 0.6f, 0.6f), At(0, 0, 0), QueryFilter{1u << 6, true}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].userData, 2u);
    QueryHit hit;
    // The ray comes down through the ball at y = 0.7 first. That is on layer 0 and is skipped, so
    // the hit is the top of the right collider at 0.5.
    ASSERT_TRUE(server->Raycast({2, 5, 0}, {0, -1, 0}, 10, QueryFilter{1u << 6, true}, &hit));
    EXPECT_EQ(hit.userData, 2u);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);

    // Moving the body carries every collider along.
    server->MoveKinematic(body, At(0, 0, 10));
    server->Step(kDt);
    hits.clear();
    server->Overlap(Sphere(0.1f), At(-2, 0, 10), {}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].userData, 1u);
    hits.clear();
    // The sensor sat at z = 3 and has come along to 13. Finding it also shows that a default
    // filter includes triggers.
    server->Overlap(Sphere(0.1f), At(0, 0, 13), {}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].userData, 3u);
}

TEST_F(PhysicsServerTest, ChildOnALayerThatDoesNotCollideLetsABodyThrough) {
    constexpr int kGhost = 7;
    BodyDesc d;
    const BodyId body = server->CreateBody(d);
    ColliderDesc solid, ghost;
    solid.shape = Box(1, 0.5f, 1);
    solid.local = At(-3, 0, 0);
    ghost.shape = Box(1, 0.5f, 1);
    ghost.local = At(3, 0, 0);
    // Both colliders belong to one body, yet only this one is on the layer that does not meet
    // layer 0.
    ghost.layer = kGhost;
    server->AddCollider(body, solid);
    server->AddCollider(body, ghost);
    server->SetLayersCollide(kGhost, 0, false);
    const Made onSolid = Make(BodyType::Dynamic, Sphere(0.3f), At(-3, 1.5f, 0));
    const Made onGhost = Make(BodyType::Dynamic, Sphere(0.3f), At(3, 1.5f, 0));
    Steps(60);
    // The solid part's top is at 0.5, and the ball rests 0.3 above it.
    EXPECT_NEAR(server->pose(onSolid.body).position.y, 0.8f, 0.02f);
    EXPECT_LT(server->pose(onGhost.body).position.y, -1.0f);
}

TEST_F(PhysicsServerTest, DynamicBodyWithOffsetColliderTurnsAboutTheColliderCentre) {
    server->SetGravity({0, 0, 0});
    BodyDesc d;
    d.type = BodyType::Dynamic;
    d.angularDrag = 0;
    const BodyId body = server->CreateBody(d);
    ColliderDesc c;
    c.shape = Sphere(0.5f);
    // The centre of mass follows the collider and lies at y = 0.5, while pose() still speaks of
    // the body's origin.
    c.local = At(0, 0.5f, 0);
    server->AddCollider(body, c);
    server->SetAngularVelocity(body, {0, 0, 3.14159265f});  // half a turn per second about z
    Steps(50);
    const Pose p = server->pose(body);
    // With no force acting, the centre must stay put while the origin swings around it.
    EXPECT_NEAR(server->worldCenterOfMass(body).y, 0.5f, 1e-3f);
    // After half a turn about the centre (0, 0.5, 0) the body's origin lies above it.
    EXPECT_NEAR(p.position.y, 1.0f, 1e-2f);
    EXPECT_NEAR(p.position.x, 0.0f, 1e-2f);
}

TEST_F(PhysicsServerTest, TriangleMeshCarriesBodiesAndAnswersRays) {
    const Vec3 vertices[] = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Index 9 points past the four vertices. The server must leave that triangle out instead of
    // reading beyond the array, and the two good ones must still carry the box.
    const uint32_t indices[] = {0, 2, 1, 0, 3, 2, 0, 1, 9};  // the last triangle names a missing vertex
    BodyDesc d;
    const BodyId ground = server->CreateBody(d);
    ColliderDesc c;
    c.shape.type = ShapeType::TriangleMesh;
    c.shape.vertices = vertices;
    c.shape.indices = indices;
    c.userData = 77;
    const ColliderId mesh = server->AddCollider(ground, c);
    const Made box = Make(BodyType::Dynamic, Box(0.5f, 0.5f, 0.5f), At(1, 2, 1));
    Steps(100);
    EXPECT_NEAR(server->pose(box.body).position.y, 0.5f, 0.03f);
    EXPECT_TRUE(Touching(mesh, box.collider));
    QueryHit hit;
    ASSERT_TRUE(server->Raycast({-3, 5, -3}, {0, -1, 0}, 10, {}, &hit));
    EXPECT_EQ(hit.userData, 77u);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    // The sign is left open; what counts is that the normal stands upright on the flat mesh.
    EXPECT_NEAR(std::fabs(hit.normal.y), 1.0f, 1e-3f);
    // The point hangs above the mesh, so the nearest place is straight below it, with x unchanged.
    const Vec3 q = server->ClosestPoint(mesh, {2, 3, 2});
    EXPECT_NEAR(q.y, 0.0f, 1e-4f);
    EXPECT_NEAR(q.x, 2.0f, 1e-4f);
}

TEST_F(PhysicsServerTest, EqualRunsGiveEqualResults) {
    // Each run builds its own server and the same pile of twelve turned boxes and balls, which
    // fall onto each other and so go through many contacts.
    auto run = [](std::vector<float>& out) {
        auto s = CreateBulletPhysicsServer();
        BodyDesc floor;
        const BodyId f = s->CreateBody(floor);
        ColliderDesc fc;
        fc.shape = Box(10, 0.5f, 10);
        fc.local = At(0, -0.5f, 0);
        s->AddCollider(f, fc);
        std::vector<BodyId> bodies;
        for (int i = 0; i < 12; ++i) {
            BodyDesc d;
            d.type = BodyType::Dynamic;
            d.pose = {{0.3f * (i % 3), 1.0f + i * 0.9f, 0.2f * (i % 2)}, YawDegrees(i * 17.0f)};
            bodies.push_back(s->CreateBody(d));
            ColliderDesc c;
            c.shape = i % 2 ? Box(0.4f, 0.3f, 0.5f) : Sphere(0.4f);
            s->AddCollider(bodies.back(), c);
        }
        for (int i = 0; i < 200; ++i) s->Step(kDt);
        for (BodyId b : bodies) {
            const Pose p = s->pose(b);
            // Some of the pose numbers are enough: bodies that came off their path by even the
            // last bit would differ here after 200 steps.
            out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.w});
        }
    };
    std::vector<float> first, second;
    run(first);
    run(second);
    // Exact equality with no tolerance. A NaN would fail as well, since it never equals itself.
    EXPECT_EQ(first, second);
}

TEST_F(PhysicsServerTest, TypeChangesKeepThePoseAndFollowTheNewRules) {
    const Made floor = Floor();
    const Made body = Make(BodyType::Kinematic, Box(0.5f, 0.5f, 0.5f), At(0, 2, 0));
    Steps(10);
    EXPECT_NEAR(server->pose(body.body).position.y, 2.0f, 1e-6f) << "kinematic bodies ignore gravity";
    // The change takes the body over where it stands, at y = 2, and from now on gravity applies.
    server->SetType(body.body, BodyType::Dynamic);
    EXPECT_EQ(server->type(body.body), BodyType::Dynamic);
    Steps(100);
    EXPECT_NEAR(server->pose(body.body).position.y, 0.5f, 0.02f);
    EXPECT_TRUE(Touching(floor.collider, body.collider));
    server->SetType(body.body, BodyType::Kinematic);
    server->Step(kDt);
    Counts counts;
    Tally(floor.collider, body.collider, counts);
    // The pair existed while the body was dynamic. After the change it is no longer one to report,
    // and this shows as a regular Exit in the next step, unlike with a removed collider.
    EXPECT_EQ(counts.exit, 1) << "a kinematic body on a static floor is no pair";
    // Set while the body is kinematic, where gravity does nothing; the setting has to outlive the
    // change of type below.
    server->SetUseGravity(body.body, false);
    server->SetType(body.body, BodyType::Dynamic);
    server->SetPose(body.body, At(0, 3, 0));
    Steps(10);
    EXPECT_NEAR(server->pose(body.body).position.y, 3.0f, 1e-5f) << "gravity stays off";
}

TEST_F(PhysicsServerTest, OddInputIsIgnoredOrMadeSafe) {
    const Made floor = Floor();
    BodyDesc d;
    d.type = BodyType::Dynamic;
    d.pose = At(0, 1, 0);
    const BodyId body = server->CreateBody(d);
    ColliderDesc empty;
    empty.shape.type = ShapeType::ConvexMesh;  // no vertices at all
    // Even a hull with no points gives a collider that can be asked about; it just never meets
    // anything.
    const ColliderId nothing = server->AddCollider(body, empty);
    const Vec3 nan{NAN, 0, 0};
    // Not one usable point: the first has a NaN and the second an infinity.
    const Vec3 junk[] = {nan, {INFINITY, 1, 1}};
    ColliderDesc junkHull;
    junkHull.shape.type = ShapeType::ConvexMesh;
    junkHull.shape.vertices = junk;
    server->AddCollider(body, junkHull);
    ColliderDesc ball;
    ball.shape = Sphere(-0.5f);  // a negative radius counts by its size
    // The ball's centre is half a unit above the body's origin, so with its radius of 0.5 the
    // origin comes to y = 0 at rest.
    ball.local.position = {0, 0.5f, 0};
    const ColliderId solid = server->AddCollider(body, ball);
    // From here on each call carries a NaN and must leave the body as it was. One that got through
    // would spread to the whole pose in the next step and make the checks below fail.
    server->SetPose(body, {nan, {}});
    server->SetLinearVelocity(body, nan);
    server->AddForce(body, {0, NAN, 0}, ForceMode::Impulse);
    server->MoveKinematic(body, {nan, {}});
    server->SetMass(body, NAN);
    Steps(100);
    const Pose p = server->pose(body);
    EXPECT_NEAR(p.position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.position.y, 0.0f, 0.02f) << "the ball rests on the floor, body origin half a unit below it";
    EXPECT_TRUE(Touching(floor.collider, solid));
    EXPECT_FALSE(Touching(floor.collider, nothing));
    QueryHit hit;
    EXPECT_FALSE(server->Raycast(nan, {0, -1, 0}, 10, {}, &hit));
    // A NaN length finds nothing, while an infinite one, just below, is shortened to a finite ray
    // and still works.
    EXPECT_FALSE(server->Raycast({0, 5, 0}, {0, -1, 0}, NAN, {}, &hit));
    ASSERT_TRUE(server->Raycast({0, 5, 0}, {0, -1, 0}, INFINITY, {}, &hit))
        << "an endless ray is cut, not lost";
    // The ball's centre is at 0.5 and its radius is 0.5.
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    // A body whose only collider is an empty mesh still falls, and meets nothing.
    BodyDesc lone;
    lone.type = BodyType::Dynamic;
    lone.pose = At(5, 1, 0);
    const BodyId hollow = server->CreateBody(lone);
    server->AddCollider(hollow, empty);
    // With no volume there is nothing to work out an inertia from; the twist must still not lead
    // to an infinite or NaN spin.
    server->AddTorque(hollow, {0, 1, 0}, ForceMode::Impulse);
    Steps(10);
    EXPECT_TRUE(std::isfinite(server->angularVelocity(hollow).y));
    // Ten steps are 0.2 seconds, in which a body falls about 0.2 units.
    EXPECT_LT(server->pose(hollow).position.y, 0.9f);

    // Kept to compare exactly: the hollow body is still falling, so a step that was carried out
    // after all would change its height.
    const float y = server->pose(hollow).position.y;
    server->Step(0);
    server->Step(NAN);
    server->Step(-kDt);
    EXPECT_EQ(server->pose(hollow).position.y, y) << "no step for a zero, negative or broken step length";
}

}  // namespace
}  // namespace platform::physics
