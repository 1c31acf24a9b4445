/*
 * Checks how the course grows in front of the car and is taken away behind it. CreateStage lays
 * the lead-in and the first table entries, CreateNextFloor adds one entry at a time until the last
 * brings goal and run-out, and ThroughFloor or the timed routine retires floors from the old end.
 * Chain() gives the floors in laying order, and CurrentEndFloor() is the oldest one still
 * standing.
 */
#include "framework/game/GameManager.h"
#include "tests/course/floors/CourseFixture.h"

namespace course_test {
namespace {

using Builder = Course;

TEST_F(Builder, AShortTableIsLaidWholeWithItsGoalAndRunOutAtOnce) {
    creater->CreateStage(TableOf(7));
    EXPECT_TRUE(creater->IsCreatedAllFloor());
    // Six lead-in floors, 7 entries and 20 run-out floors. The table is shorter than the ten
    // entries laid in advance, so the goal comes at once.
    EXPECT_EQ(creater->TotalSpawnFloorCount(), 6 + 7 + 20);
    EXPECT_EQ(ActiveCount(SpawnerType::Goal), 1);
    const std::vector<BaseFloor*> chain = Chain();
    ASSERT_EQ(chain.size(), 33u);
    // Index 12 is the last entry, as 6 + 6; the run-out carries -10 instead of an entry's number.
    EXPECT_EQ(chain[12]->FloorId(), 6);
    EXPECT_EQ(chain[13]->FloorId(), -10);
    EXPECT_EQ(chain.back()->FloorId(), -10);
    // The goal lies on the first run-out floor but is not part of the chain.
    BaseFloor* goal = putter->GetSpawner(SpawnerType::Goal)
                          ->GetCurrentActiveObjList()[0]
                          ->gameObject()
                          ->GetComponent<BaseFloor>();
    EXPECT_EQ(goal->FloorId(), 7);
    EXPECT_EQ(goal->TotalFloorId(), 13);
    EXPECT_EQ(goal->EndPos(), chain[13]->EndPos());
    EXPECT_EQ(chain[12]->NextFloor(), chain[13]);

    creater->CreateNextFloor();
    EXPECT_EQ(creater->TotalSpawnFloorCount(), 33);
    EXPECT_EQ(ActiveCount(SpawnerType::Goal), 1);
}

TEST_F(Builder, EachFloorReachedLaysTheEntryTenAheadUntilTheLastBringsTheGoal) {
    creater->CreateStage(TableOf(30, LineType::Building));
    // Six lead-in floors and entries 0 to 9. CurrentIndex is the next entry to lay, so the loop
    // lays 10 to 28 and leaves 29, the last.
    EXPECT_EQ(creater->TotalSpawnFloorCount(), 16);
    EXPECT_EQ(creater->CurrentIndex(), 10);
    for (int k = 0; k < 19; ++k) {
        creater->CreateNextFloor();
        EXPECT_EQ(creater->PrevSpawnFloor()->FloorId(), k + 10);
        EXPECT_EQ(ActiveCount(SpawnerType::Goal), 0);
    }
    creater->CreateNextFloor();  // entry 29
    EXPECT_TRUE(creater->IsCreatedAllFloor());
    EXPECT_EQ(ActiveCount(SpawnerType::Goal), 1);
    EXPECT_EQ(creater->TotalSpawnFloorCount(), 6 + 30 + 20);
    EXPECT_EQ(creater->PrevSpawnFloor()->FloorId(), -10);
}

TEST_F(Builder, ASignalGetsItsTrafficSignalOnlyWhenARoadFollows) {
    creater->firstCreateFloorCount = 20;
    creater->CreateStage(TableOf({Entry(0, 0, 0, LineType::Signal), Entry(0, 0, 0, LineType::Road),
                                  Entry(0, 0, 0, LineType::Signal), Entry(0, 0, 0, LineType::Building),
                                  Entry(0, 0, 0, LineType::Signal)}));
    const std::vector<BaseFloor*> chain = Chain();
    auto signalled = [&](size_t i) { return dynamic_cast<AirSpace*>(chain[i])->HasTrafficSignal(); };
    // Index 6 is a signal before a road, 8 is one before a building, and 10 has no entry after it.
    // Index 7 is the road itself.
    EXPECT_TRUE(signalled(6));
    EXPECT_FALSE(signalled(8));
    EXPECT_FALSE(signalled(10));
    EXPECT_FALSE(signalled(7));
    rt.Step(1.0 / 60);  // scenery grows a frame later
    rt.Step(1.0 / 60);
    ASSERT_EQ(ActiveCount(SpawnerType::TrafficSignal), 1);
    const Vector3 signalAt =
        putter->GetSpawner(SpawnerType::TrafficSignal)->GetCurrentActiveObjList()[0]->position();
    EXPECT_NEAR(signalAt.x, 4 - 0.6f, 1e-4f);
    EXPECT_NEAR(signalAt.z, chain[6]->EndPos().z, 1e-4f);
}

TEST_F(Builder, ARetiringTickLeavesFewerThanFiveFloorsBehindTheCar) {
    // A tick takes one floor when 5, 7 or 9 lie behind, so 9 leaves 8. With 10 or 12 behind it
    // catches up in one go until 4 are left: 12 - 8 = 4.
    struct Case {
        int behind, retired;
    } cases[] = {{4, 0}, {5, 1}, {7, 1}, {9, 1}, {10, 6}, {12, 8}};
    creater->CreateStage(TableOf(200));
    for (int i = 0; i < 180; ++i) creater->CreateNextFloor();
    for (const Case& c : cases) {
        const int oldest = creater->CurrentEndFloor()->TotalFloorId();
        const int before = ActiveCount(SpawnerType::AirSpace);
        creater->ThroughFloor(oldest + c.behind);
        EXPECT_EQ(before - ActiveCount(SpawnerType::AirSpace), c.retired) << c.behind << " behind";
        EXPECT_EQ(creater->CurrentEndFloor()->TotalFloorId(), oldest + c.retired) << c.behind << " behind";
    }
}

TEST_F(Builder, RetiredFloorsGiveTheirSidesScenerySignalAndFillerBackForTheNextFloors) {
    std::vector<LevelTable::Floor> floors;
    for (int i = 0; i < 400; ++i) {
        // Building floors with a signal before every road, and a turn back and forth now and then.
        const LineType type =
            i % 3 == 0 ? LineType::Signal : (i % 3 == 1 ? LineType::Road : LineType::Building);
        floors.push_back(Entry(0, (i / 10) % 2 == 0 ? 0 : 90, 0, type));
    }
    creater->CreateStage(TableOf(floors));
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);
    int madeAfterWarmUp[4] = {};
    const SpawnerType kinds[] = {SpawnerType::Ground, SpawnerType::Tree, SpawnerType::MeshMaker,
                                 SpawnerType::TrafficSignal};
    for (int step = 0; step < 370; ++step) {  // stops before the goal and its run-out
        creater->CreateNextFloor();
        rt.Step(1.0 / 60);
        rt.Step(1.0 / 60);
        // Puts the car ten floors behind the newest one, so the old end retires while the front
        // grows. The two frames before it let the delayed scenery appear, or there would be none
        // to give back.
        creater->ThroughFloor(creater->PrevSpawnFloor()->TotalFloorId() - 10);
        if (step == 60)
            for (int k = 0; k < 4; ++k) madeAfterWarmUp[k] = MadeCount(kinds[k]);
    }
    for (int k = 0; k < 4; ++k) {
        // Guards the limit below, which would hold without any reuse if nothing had been made.
        EXPECT_GT(madeAfterWarmUp[k], 0) << "kind " << k;
        // A few more may be made while the window holds more turns than at warm-up; not one per floor.
        EXPECT_LE(MadeCount(kinds[k]), madeAfterWarmUp[k] * 3 / 2) << "kind " << k;
    }
    // The stage opened with 16 floors and 370 more were laid, so at most 20 in the chain shows
    // that retiring keeps pace.
    EXPECT_LE(static_cast<int>(Chain().size()), 20);
}

TEST_F(Builder, TheRetiringRoutineRunsWhileTheRiderDrivesAndStopsAtACrashAndAtTheGoal) {
    GameObject* riderObject = GameObject::Create("Rider");
    auto* rider = riderObject->AddComponent<TestRider>();
    creater->SetPlayerProvider(rider);
    creater->CreateStage(TableOf(30));
    // Taken before any floor retires, so the indices below go on meaning the original positions.
    std::vector<BaseFloor*> chain = Chain();
    rider->floor = chain[12];
    rider->state = ICourseRider::State::Operational;

    rider->drive.Invoke();
    EXPECT_TRUE(creater->IsRemoving());
    rt.RunFrames(20);  // a third of a second: no tick yet
    EXPECT_EQ(creater->CurrentEndFloor(), chain[0]);
    // The tick falls between frames 20 and 32. With the rider on floor 12 and floor 0 the oldest,
    // it retires 8.
    rt.RunFrames(12);
    EXPECT_EQ(creater->CurrentEndFloor(), chain[8]);

    rider->halt.Invoke();
    EXPECT_FALSE(creater->IsRemoving());
    rider->floor = chain[15];
    rt.RunFrames(60);
    EXPECT_EQ(creater->CurrentEndFloor(), chain[8]);

    // Driving on restarts the routine. Now 15 - 8 = 7 floors lie behind, so one tick retires a
    // single floor.
    rider->drive.Invoke();
    rt.RunFrames(31);
    EXPECT_EQ(creater->CurrentEndFloor(), chain[9]);

    // No halt is sent: the routine has to end by itself once the rider is at the goal.
    rider->state = ICourseRider::State::Goal;
    rt.RunFrames(31);
    EXPECT_FALSE(creater->IsRemoving());
}

TEST_F(Builder, TheGoalStopsTheRetiringRoutine) {
    struct Flow : GameManager {};
    auto* flow = GameObject::Create("Flow")->AddComponent<Flow>();
    GameObject* riderObject = GameObject::Create("Rider");
    auto* rider = riderObject->AddComponent<TestRider>();
    creater->SetPlayerProvider(rider);
    rt.Step(1.0 / 60);  // the builder listens to the game manager from its first frame
    creater->CreateStage(TableOf(30));
    rider->floor = Chain()[12];
    rider->state = ICourseRider::State::Operational;
    rider->drive.Invoke();
    ASSERT_TRUE(creater->IsRemoving());
    // The rider stays Operational and sends no halt, so the stop comes from the game manager's
    // event. The 40 frames that follow would otherwise bring a tick that retires 8 floors.
    flow->OnGoal.Invoke();
    EXPECT_FALSE(creater->IsRemoving());
    rt.RunFrames(40);
    EXPECT_EQ(creater->CurrentEndFloor(), Chain()[0]);
    EXPECT_EQ(creater->CurrentEndFloor()->TotalFloorId(), 0);
}

TEST_F(Builder, ReachingIsNeverReportedWhileTheCarStillClosesIn) {
    creater->CreateStage(TableOf(12));
    std::vector<BaseFloor*> chain = Chain();
    BaseFloor* current = chain[6];  // at z = 12; the next floor's far edge is at z = 18
    GameObject* car = GameObject::Create("Car");
    // The car is no farther from the edge at 18 when at 18.1 than it was at 17.9, 0.1 each, so
    // reaching first shows at 18.3. The repeated 17.9 covers a car standing still.
    struct Sample {
        float z;
        bool reached;
    } drive[] = {{12, false},    {14.5f, false}, {16.5f, false}, {17.9f, false},
                 {17.9f, false}, {18.1f, false}, {18.3f, true}};
    for (const Sample& s : drive) {
        car->transform()->SetPosition({0, 0, s.z});
        EXPECT_EQ(current->IsReached(car->transform()), s.reached) << "car at z " << s.z;
    }
    // Moving away without having passed the next floor's near edge is not reaching it either.
    BaseFloor* back = chain[8];
    // This floor's centre is at z = 20 and the next one's far edge at 26, so the distance grows
    // from 6 to 11 and must still not count.
    for (float z : {20.0f, 19.5f, 15.0f}) {
        car->transform()->SetPosition({0, 0, z});
        EXPECT_FALSE(back->IsReached(car->transform())) << "car at z " << z;
    }
}

}  // namespace
}  // namespace course_test
