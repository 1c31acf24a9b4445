/*
 * Tests two things a course sends or places by itself: the train at a railway crossing, and the
 * goal line. The railway test steps frame by frame to time the lamps against the train, then
 * crashes the floor and watches the rest of the crossing. The goal test leaves a car standing in
 * the goal's trigger and changes the rider's state, which decides whether the level is cleared.
 */
#include <cmath>

#include "tests/course/traffic/TrafficFixture.h"

namespace traffic_test {
namespace {

using Railway = TrafficCourse;

TEST_F(Railway, ATrainCrossesOnlyAfterTheCrossingHasFlashedAndACrashSilencesTheCrossing) {
    BaseFloor* floor = LayCourseOf(LineType::Train, 1);
    auto* rail = dynamic_cast<RailRoad*>(dynamic_cast<AirSpace*>(floor)->MySide());
    ASSERT_NE(rail, nullptr);
    ASSERT_NE(rail->Alarm(), nullptr);
    Lamp* lamp = rail->Alarm()->MyLamp();
    ASSERT_NE(lamp, nullptr);

    // A value of -1 means not lit yet. If the lamps stay dark, it fails the check after the loop.
    float firstLit = -1, t = 0;
    Obstacle* train = nullptr;
    while (!train && t < 4) {
        rt.RunFrames(1, 0.02);
        t += 0.02f;
        if (firstLit < 0 && (lamp->IsLit(0) || lamp->IsLit(1))) firstLit = t;
        if (auto trains = ActiveObstacles(SpawnerType::Train); !trains.empty()) train = trains.front();
    }
    ASSERT_NE(train, nullptr) << "no train within 4 s";
    ASSERT_GT(firstLit, 0.4f);
    // The lamps flash for seven waits of 0.1 s (each a whole number of frames) before the train is sent.
    EXPECT_GE(t - firstLit, 0.68f);
    EXPECT_LE(t - firstLit, 0.9f);

    const float railX = rail->transform()->position().x;
    // A crossing marked right sends its train towards -x, so the train starts at +100; otherwise
    // it starts at -100.
    const float dir = rail->IsRight() ? -1.0f : 1.0f;
    // The train may already have driven a frame when it is found, 30 x 0.02 = 0.6 units, hence the
    // tolerance of 1.
    EXPECT_NEAR(train->MyWorldPos().x - railX, -dir * 100, 1.0f);
    EXPECT_NEAR(train->MyWorldPos().z, floor->EndPos().z, 1e-3f);
    EXPECT_FLOAT_EQ(train->MaxDistance(), 200);
    EXPECT_FLOAT_EQ(train->CurrentSpeed(), kTrainSpeed);

    floor->OnCrash();
    EXPECT_TRUE(rail->IsCrash());
    EXPECT_FALSE(rail->Alarm()->IsAlarming());
    EXPECT_FALSE(lamp->IsLit(0) || lamp->IsLit(1));
    // After 6 s at 30 units a second the train has covered 180 of its 200 units, which is 80 past
    // the rail's middle. One more second would make 210, so it retires in between.
    RunSeconds(6);
    ASSERT_TRUE(train->gameObject()->activeSelf());
    EXPECT_GT(dir * (train->MyWorldPos().x - railX), 75) << "the train has crossed to the far side";
    RunSeconds(1);
    EXPECT_FALSE(train->gameObject()->activeSelf()) << "retired past the far end";
    RunSeconds(10);
    EXPECT_TRUE(ActiveObstacles(SpawnerType::Train).empty()) << "no train after the crash";
}

using GoalLine = TrafficCourse;

TEST_F(GoalLine, ClearsTheLevelOnceAndOnlyWhileTheCarIsOperational) {
    creater->CreateStage(TableOf(3));
    Spawner* goals = putter->GetSpawner(SpawnerType::Goal);
    ASSERT_NE(goals, nullptr);
    ASSERT_EQ(goals->GetCurrentActiveObjList().size(), 1u);
    auto* goal = goals->GetCurrentActiveObjList()[0]->gameObject()->GetComponent<Goal>();
    EXPECT_EQ(goal->FloorId(), 3);
    // The body box spans 0 to 1 above the line, inside the goal's trigger, and stays there through
    // all three states.
    PutPlayer(goal->EndPos() + Vector3(0, 0.5f, 0));

    for (auto state : {ICourseRider::State::Ignore, ICourseRider::State::Goal}) {
        rider->state = state;
        rt.RunFrames(5, 0.02);
        EXPECT_EQ(manager->levelClears, 0);
        EXPECT_TRUE(stage->reported.empty());
    }
    // The car has been inside the trigger since before this change, so the clear can't depend on
    // the moment of entry alone.
    rider->state = ICourseRider::State::Operational;
    rt.RunFrames(2, 0.02);
    EXPECT_EQ(manager->levelClears, 1);
    EXPECT_EQ(stage->reported, std::vector<int>{3});
    rt.RunFrames(20, 0.02);
    EXPECT_EQ(manager->levelClears, 1);
    EXPECT_EQ(stage->reported.size(), 1u);
}

}  // namespace
}  // namespace traffic_test
