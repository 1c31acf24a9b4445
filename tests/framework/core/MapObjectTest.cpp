/*
 * Drives a MapObject through its tweens, activation hooks, player distance check and turning,
 * using a small subclass that counts hook calls. A tween takes its first step inside the call that
 * starts it, and later steps come from the runtime's frames, so expected values follow from
 * counting frames at 1/60 s. Finish callbacks arrive on a later frame than the call. The player
 * transform is registered on the class rather than on one object, so the distance test destroys
 * its car and checks that the object then reports no player nearby.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "framework/core/MapObject.h"

using namespace engine;
using namespace Orvik;

namespace {
// Makes the inherited distance check callable from the tests and lets a test refuse activation
// through allowActivate.
struct Prop : MapObject {
    bool allowActivate = true;
    int activations = 0, deactivations = 0;
    bool NearPlayer() const { return IsNearPlayer(); }
    bool CanActivate() override { return allowActivate; }
    void OnActivate() override { ++activations; }
    void OnDeactivate() override { ++deactivations; }
};

constexpr double kFrame = 1.0 / 60.0;

class MapObjects : public ::testing::Test {
  protected:
    Runtime rt;
    // Members initialise in declaration order, so the runtime above already exists when this
    // object is created. Keep rt first.
    Prop* prop = GameObject::Create("prop")->AddComponent<Prop>();
};
}  // namespace

TEST_F(MapObjects, ZeroOrNegativeDurationCompletesInOneStepAndFinishesNextFrame) {
    for (float duration : {0.0f, -1.0f}) {
        int finished = 0;
        rt.Step(kFrame);
        prop->MoveWorldPos(Vector3(0, 0, 0), Vector3(4, 0, 0), duration, [&] { ++finished; });
        // No frame has run since the call, so the end position was set inside it. Only the
        // callback waits for the next frame.
        EXPECT_EQ(prop->MyWorldPos(), Vector3(4, 0, 0));
        EXPECT_EQ(finished, 0);
        rt.Step(kFrame);
        EXPECT_EQ(finished, 1);
        // A further frame shows that the callback runs once and is not repeated.
        rt.Step(kFrame);
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(MapObjects, TimedTweenEasesAlongItsCurveAndEndsOnTheIdealValue) {
    rt.Step(kFrame);
    bool done = false;
    prop->ChangeScale(Vector3::one(), Vector3(3, 3, 3), 0.5f, [&] { done = true; });
    rt.RunFrames(14);  // 15 steps of 1/60 s: half way
    // A quarter of a second into 0.5 s, the scale from 1 to 3 is at its midpoint, 2.
    EXPECT_NEAR(prop->MyScale().x, 2.0f, 0.05f);
    EXPECT_FALSE(done);
    // That makes 35 steps, past the 30 that the tween needs. The end value is compared exactly, so
    // no rounding may remain from the interpolation.
    rt.RunFrames(20);
    EXPECT_TRUE(done);
    EXPECT_EQ(prop->MyScale(), Vector3(3, 3, 3));
}

TEST_F(MapObjects, LocalMoveCancelsARunningWorldMoveWhoseFinishNeverRuns) {
    rt.Step(kFrame);
    bool worldFinished = false, localFinished = false;
    prop->MoveWorldPos(Vector3(10, 0, 0), 1.0f, [&] { worldFinished = true; });
    rt.RunFrames(5);
    prop->MoveLocalPos(Vector3(0, 0, 0), Vector3(0, 0, 2), 0.1f, [&] { localFinished = true; });
    // 90 frames are 1.5 s, longer than the whole world move of 1 s. Had that move survived, its
    // callback would have run by now and the final position would differ.
    rt.RunFrames(90);
    EXPECT_FALSE(worldFinished);
    EXPECT_TRUE(localFinished);
    EXPECT_EQ(prop->MyLocalPos(), Vector3(0, 0, 2));
}

TEST_F(MapObjects, OvershootingCurveIsClampedByTheInterpolation) {
    rt.Step(kFrame);
    // The curve reaches 1.8 at half time, which without clamping would carry x to 18 on a move to
    // 10.
    AnimationCurve wild{{0, 0, 0, 0}, {0.5f, 1.8f, 0, 0}, {1, 1, 0, 0}};
    prop->MoveWorldPos(wild, Vector3(10, 0, 0), 1.0f);
    float maxX = 0;
    // 70 frames outlast the 60 of the move, and sampling after each one catches a peak that the
    // end position would hide.
    for (int i = 0; i < 70; ++i) {
        rt.Step(kFrame);
        maxX = std::max(maxX, prop->MyWorldPos().x);
    }
    EXPECT_LE(maxX, 10.0f + 1e-4f);
    EXPECT_EQ(prop->MyWorldPos(), Vector3(10, 0, 0));
}

TEST_F(MapObjects, RotationTweensInterpolateEulerAnglesOneByOne) {
    rt.Step(kFrame);
    prop->UpdateLocalRotation(Vector3(0, 0, 0), Vector3(0, 270, 0), 0.5f);
    rt.RunFrames(14);
    // Component-wise: half way to 270 is 135 (a shortest-path turn would go the other way).
    EXPECT_NEAR(prop->MyLocalRotation().y, 135.0f, 6.0f);
}

TEST_F(MapObjects, ActivationFollowsCanActivate) {
    prop->gameObject()->SetActive(false);
    prop->allowActivate = false;
    prop->Activate(SpawnerType::Bus);
    // A refused activation changes nothing: the object stays inactive, the spawner type stays Null
    // and the hook is not called.
    EXPECT_FALSE(prop->gameObject()->activeSelf());
    EXPECT_EQ(prop->MySpawnerType(), SpawnerType::Null);
    EXPECT_EQ(prop->activations, 0);
    prop->allowActivate = true;
    prop->Activate(SpawnerType::Bus);
    EXPECT_TRUE(prop->gameObject()->activeSelf());
    EXPECT_EQ(prop->MySpawnerType(), SpawnerType::Bus);
    EXPECT_EQ(prop->activations, 1);
    prop->Deactivate();
    EXPECT_FALSE(prop->gameObject()->activeSelf());
    EXPECT_EQ(prop->deactivations, 1);
}

TEST_F(MapObjects, NearPlayerMeansLessThan50AheadAndLessThan3Behind) {
    GameObject* car = GameObject::Create("car");
    MapObject::RegisterPlayer(car->transform());
    car->transform()->SetPosition({0, 0, 100});
    struct Case {
        float objectZ;
        // With the car at z = 100, near means 97 < z < 150 with both limits excluded: 149.9 is
        // 49.9 ahead and passes, 97 is exactly 3 behind and fails. The sideways offset of 5 does
        // not count.
        bool near;
    } cases[] = {{100, true}, {149.9f, true}, {150, false}, {97.1f, true}, {97, false}, {20, false}};
    for (const Case& c : cases) {
        prop->transform()->SetPosition({5, 0, c.objectZ});
        EXPECT_EQ(prop->NearPlayer(), c.near) << c.objectZ;
    }
    Destroy(car);
    // The step lets the destruction take effect before the distance is asked for again.
    rt.Step(kFrame);
    EXPECT_FALSE(prop->NearPlayer());
}

TEST_F(MapObjects, LookTurnsTowardsATargetAndIgnoresAMissingOne) {
    GameObject* target = GameObject::Create("target");
    target->transform()->SetPosition({10, 0, 0});
    prop->Look(target->transform());
    EXPECT_EQ(prop->Forward(), Vector3(1, 0, 0));
    // The cast selects the Transform overload, and a null target must leave the previous direction
    // in place.
    prop->Look(static_cast<const Transform*>(nullptr));
    EXPECT_EQ(prop->Forward(), Vector3(1, 0, 0));
    // The object stands at the origin, so this vector gives the same forward whether it is read as
    // a point or as a direction.
    prop->Look(Vector3(0, 0, -1));
    EXPECT_EQ(prop->Forward(), Vector3(0, 0, -1));
}
