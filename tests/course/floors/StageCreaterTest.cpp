/*
 * Follows the chain of floors through its life: laid from a table, extended as the car advances,
 * retired behind it and closed by a goal with its run-out. A stage starts with six lead-in floors,
 * so table entry n sits at chain index n + 6, and the expected counts and indices rest on that.
 * CreateStage must come first; after it CreateNextFloor adds at the front and ThroughFloor, called
 * directly or by a timed routine, takes away at the back. The later tests drive a car along the
 * finished chain and check at each step that its floor steers it, that road lies under it and that
 * it is handed on in time.
 */
#include "engine/physics/Physics.h"
#include "framework/game/GameManager.h"
#include "tests/course/floors/CourseFixture.h"

namespace course_test {
namespace {

using Builder = Course;

TEST_F(Builder, AShortTableIsLaidWholeWithItsGoalAndRunOutAtOnce) {
    creater->CreateStage(TableOf(7));
    EXPECT_TRUE(creater->IsCreatedAllFloor());
    // Six lead-in floors, seven table floors and twenty run-out floors. The table is shorter than
    // the ten entries laid at the start, so the end is reached within CreateStage.
    EXPECT_EQ(creater->TotalSpawnFloorCount(), 6 + 7 + 20);
    EXPECT_EQ(ActiveCount(SpawnerType::Goal), 1);
    const std::vector<BaseFloor*> chain = Chain();
    ASSERT_EQ(chain.size(), 33u);
    // Index 12 is the last table entry, 6 + 6. Run-out floors all carry the id -10, so they can be
    // told from table floors but not from each other by it.
    EXPECT_EQ(chain[12]->FloorId(), 6);
    EXPECT_EQ(chain[13]->FloorId(), -10);
    EXPECT_EQ(chain.back()->FloorId(), -10);
    // The goal lies on the first run-out floor but is not part of the chain.
    BaseFloor* goal = putter->GetSpawner(SpawnerType::Goal)
                          ->GetCurrentActiveObjList()[0]
                          ->gameObject()
                          ->GetComponent<BaseFloor>();
    // The goal takes the id after the last table entry and shares total id 13 and position with
    // the first run-out floor, while the link from floor 12 skips it.
    EXPECT_EQ(goal->FloorId(), 7);
    EXPECT_EQ(goal->TotalFloorId(), 13);
    EXPECT_EQ(goal->EndPos(), chain[13]->EndPos());
    EXPECT_EQ(chain[12]->NextFloor(), chain[13]);

    // Once the whole table is laid, a further call must add neither floors nor a second goal.
    creater->CreateNextFloor();
    EXPECT_EQ(creater->TotalSpawnFloorCount(), 33);
    EXPECT_EQ(ActiveCount(SpawnerType::Goal), 1);
}

TEST_F(Builder, EachFloorReachedLaysTheEntryTenAheadUntilTheLastBringsTheGoal) {
    creater->CreateStage(TableOf(30, LineType::Building));
    // Six lead-in floors and the first ten entries, so the next entry to lay is 10.
    EXPECT_EQ(creater->TotalSpawnFloorCount(), 16);
    EXPECT_EQ(creater->CurrentIndex(), 10);
    // Nineteen calls lay entries 10 to 28, one each. The goal must wait for the twentieth.
    for (int k = 0; k < 19; ++k) {
        creater->CreateNextFloor();
        EXPECT_EQ(creater->PrevSpawnFloor()->FloorId(), k + 10);
        EXPECT_EQ(ActiveCount(SpawnerType::Goal), 0);
    }
    creater->CreateNextFloor();  // entry 29
    EXPECT_TRUE(creater->IsCreatedAllFloor());
    EXPECT_EQ(ActiveCount(SpawnerType::Goal), 1);
    // The last call lays entry 29 and the twenty run-out floors together, so the newest floor is
    // already a run-out one.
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
    // Index 6 is a signal with a road after it; index 8 is followed by a building, and index 10 is
    // the last entry, with only run-out floors behind it. Index 7 is the road itself.
    EXPECT_TRUE(signalled(6));
    EXPECT_FALSE(signalled(8));
    EXPECT_FALSE(signalled(10));
    EXPECT_FALSE(signalled(7));
    rt.Step(1.0 / 60);  // scenery grows a frame later
    rt.Step(1.0 / 60);
    ASSERT_EQ(ActiveCount(SpawnerType::TrafficSignal), 1);
    const Vector3 signalAt =
        putter->GetSpawner(SpawnerType::TrafficSignal)->GetCurrentActiveObjList()[0]->position();
    // The signal stands 3.4 to the right of the centre, the same distance at which a right tree
    // row starts beside it.
    EXPECT_NEAR(signalAt.x, 4 - 0.6f, 1e-4f);
    EXPECT_NEAR(signalAt.z, chain[6]->EndPos().z, 1e-4f);
}

TEST_F(Builder, ARetiringTickLeavesFewerThanFiveFloorsBehindTheCar) {
    struct Case {
        // Counted from the oldest floor to the car's. With 4 behind nothing goes; with 5, 7 or 9 a
        // single floor goes, so 9 leaves 8; with 10 or 12 as many go as leave 4, 10 - 6 and 12 -
        // 8.
        int behind, retired;
    } cases[] = {{4, 0}, {5, 1}, {7, 1}, {9, 1}, {10, 6}, {12, 8}};
    creater->CreateStage(TableOf(200));
    // Entries up to 189 of 200 are laid, so the goal stays out of the counts. The cases together
    // retire 17 floors of the 196.
    for (int i = 0; i < 180; ++i) creater->CreateNextFloor();
    for (const Case& c : cases) {
        // Read again for each case, because the cases share one chain and the earlier ones have
        // moved its end.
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
        // Ten floors straight, ten at 90 degrees, and so on, so a corner filler is needed every
        // tenth floor.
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
        // Puts the car ten floors behind the newest one, as it would be when each floor reached
        // lays the entry ten ahead. The two frames before it let the scenery grow, so there is
        // something to give back.
        creater->ThroughFloor(creater->PrevSpawnFloor()->TotalFloorId() - 10);
        // MadeCount counts copies ever made, not those in use. Sampled after 61 floors, when the
        // window has passed several turns, it should then stay nearly flat for the other 309.
        if (step == 60)
            for (int k = 0; k < 4; ++k) madeAfterWarmUp[k] = MadeCount(kinds[k]);
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_GT(madeAfterWarmUp[k], 0) << "kind " << k;
        // A few more may be made while the window holds more turns than at warm-up; not one per floor.
        EXPECT_LE(MadeCount(kinds[k]), madeAfterWarmUp[k] * 3 / 2) << "kind " << k;
    }
    EXPECT_LE(static_cast<int>(Chain().size()), 20);
}

TEST_F(Builder, TheRetiringRoutineRunsWhileTheRiderDrivesAndStopsAtACrashAndAtTheGoal) {
    GameObject* riderObject = GameObject::Create("Rider");
    auto* rider = riderObject->AddComponent<TestRider>();
    creater->SetPlayerProvider(rider);
    creater->CreateStage(TableOf(30));
    std::vector<BaseFloor*> chain = Chain();
    rider->floor = chain[12];
    rider->state = ICourseRider::State::Operational;

    rider->drive.Invoke();
    EXPECT_TRUE(creater->IsRemoving());
    // The routine waits about half a second between ticks: 20 frames are too few, 32 in all are
    // enough for one.
    rt.RunFrames(20);  // a third of a second: no tick yet
    EXPECT_EQ(creater->CurrentEndFloor(), chain[0]);
    rt.RunFrames(12);
    // The rider is 12 floors past the oldest, so the tick retires 8.
    EXPECT_EQ(creater->CurrentEndFloor(), chain[8]);

    rider->halt.Invoke();
    EXPECT_FALSE(creater->IsRemoving());
    // The rider moves on while halted; 60 frames would hold a tick if the routine still ran.
    rider->floor = chain[15];
    rt.RunFrames(60);
    EXPECT_EQ(creater->CurrentEndFloor(), chain[8]);

    rider->drive.Invoke();
    rt.RunFrames(31);
    // Driving again starts a fresh wait, and one tick fits in 31 frames. The rider is 15 - 8 = 7
    // floors ahead of the oldest, so a single floor goes.
    EXPECT_EQ(creater->CurrentEndFloor(), chain[9]);

    // No halt is sent here: the routine must see the goal state at its next tick and end by
    // itself.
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
    flow->OnGoal.Invoke();
    EXPECT_FALSE(creater->IsRemoving());
    // Longer than one wait. A routine still running would have retired 8 floors by now, as the
    // rider stands on floor 12.
    rt.RunFrames(40);
    EXPECT_EQ(creater->CurrentEndFloor(), Chain()[0]);
    EXPECT_EQ(creater->CurrentEndFloor()->TotalFloorId(), 0);
}

TEST_F(Builder, ReachingIsNeverReportedWhileTheCarStillClosesIn) {
    creater->CreateStage(TableOf(12));
    std::vector<BaseFloor*> chain = Chain();
    BaseFloor* current = chain[6];  // at z = 12; the next floor's far edge is at z = 18
    GameObject* car = GameObject::Create("Car");
    struct Sample {
        float z;
        // The distance to the edge at 18 runs 6, 3.5, 1.5, 0.1, 0.1, 0.1, 0.3. Passing the edge at
        // 18.1 is not enough; true is expected only once the distance has grown.
        bool reached;
    } drive[] = {{12, false},    {14.5f, false}, {16.5f, false}, {17.9f, false},
                 {17.9f, false}, {18.1f, false}, {18.3f, true}};
    for (const Sample& s : drive) {
        car->transform()->SetPosition({0, 0, s.z});
        EXPECT_EQ(current->IsReached(car->transform()), s.reached) << "car at z " << s.z;
    }
    // Moving away without having passed the next floor's near edge is not reaching it either.
    BaseFloor* back = chain[8];
    // The next floor's far edge is at 26, so the distance grows from 6 to 6.5 to 11. Growth alone
    // must not count as reaching.
    for (float z : {20.0f, 19.5f, 15.0f}) {
        car->transform()->SetPosition({0, 0, z});
        EXPECT_FALSE(back->IsReached(car->transform())) << "car at z " << z;
    }
}

// Whether a point lies on a floor's strip or on a turn's corner filler, seen from above.
bool OnRoad(const std::vector<BaseFloor*>& chain, Vector3 at) {
    // Height is dropped, so slopes and steps do not matter to the answer.
    auto flat = [](Vector3 v) { return Vector3(v.x, 0, v.z); };
    for (BaseFloor* f : chain) {
        const Vector3 d = flat(at - f->transform()->position());
        const Vector3 forward = flat(f->Forward()).normalized();
        // Forward turned a quarter to the right: (0, 0, 1) gives (1, 0, 0).
        const Vector3 right(forward.z, 0, -forward.x);
        // RoadWidth is taken along the heading and RoadLength across it. The slack applies only
        // along it, so that rounding cannot open a gap at the seam between two floors.
        if (std::abs(Vector3::Dot(d, forward)) <= f->RoadWidth() * 0.5f + 1e-3f &&
            std::abs(Vector3::Dot(d, right)) <= f->RoadLength() * 0.5f)
            return true;
        const MeshMaker* filler = f->Filler();
        // A floor that does not turn has no filler, and the search goes on with the next floor.
        if (!filler) continue;
        const Mesh& m = filler->BuiltMesh();
        // The mesh's vertices are relative to the filler's node, so the point is moved there too.
        const Vector3 p = flat(at - filler->transform()->position());
        // Twice the signed area of a triangle seen from above; the sign tells on which side of the
        // line a-b the point c lies.
        auto cross = [](Vector3 a, Vector3 b, Vector3 c) { return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x); };
        for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
            const Vector3 a = flat(m.vertices[m.triangles[t]]), b = flat(m.vertices[m.triangles[t + 1]]),
                          c = flat(m.vertices[m.triangles[t + 2]]);
            const float u = cross(a, b, p), v = cross(b, c, p), w = cross(c, a, p);
            // The point is inside when it lies on the same side of all three edges. Both signs are
            // accepted, so the winding does not matter.
            if ((u >= -1e-3f && v >= -1e-3f && w >= -1e-3f) || (u <= 1e-3f && v <= 1e-3f && w <= 1e-3f))
                return true;
        }
    }
    return false;
}

TEST_F(Course, AReadyMadeCornerSupportIsEachFloorsOwnAndSizedForTheRoad) {
    // resize fills only the new places: entries 0 and 1 head straight, 2 to 5 turn to 90, 6 to 11
    // return. The turning floors are therefore chain indices 8 and 12.
    std::vector<LevelTable::Floor> floors(2, Entry(0, 0, 0, LineType::Building));
    floors.resize(6, Entry(0, 90, 0, LineType::Building));
    floors.resize(12, Entry(0, 0, 0, LineType::Building));
    // More than the twelve entries, so the whole course is laid at once.
    creater->firstCreateFloorCount = 40;
    creater->CreateStage(TableOf(floors));
    const std::vector<BaseFloor*> chain = Chain();
    ASSERT_GE(chain.size(), 13u);
    engine::Collider* first = chain[8]->CornerSupport();
    engine::Collider* second = chain[12]->CornerSupport();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->transform()->parent(), chain[8]->transform()) << "the copy's own, not the template's";
    EXPECT_EQ(second->transform()->parent(), chain[12]->transform());
    const float w = chain[8]->RoadWidth();
    EXPECT_EQ(static_cast<BoxCollider*>(first)->size(), Vector3(w, 0.4f, w)) << "sized for this road";
    EXPECT_EQ(chain[9]->CornerSupport(), nullptr) << "asleep on a floor that does not turn";
}

// A car at top speed, steered by the floor it is on and handed over as a mover does, keeps to the road
// round a bend and back, with a collider under it all the way: handed over only a floor late, it drove
// straight on past the corner, a turn back to the first heading was never handed over at all, and the
// corner itself had nothing to drive on.
class Bend : public Course, public ::testing::WithParamInterface<int> {};

TEST_P(Bend, ACarSteeredByItsFloorKeepsToTheRoadRoundItAndBack) {
    const int heading = GetParam();
    {
        std::vector<LevelTable::Floor> floors(2, Entry(0, 0));
        floors.resize(6, Entry(0, heading));
        floors.resize(12, Entry(0, 0));
        creater->firstCreateFloorCount = 40;
        creater->CreateStage(TableOf(floors));
        const std::vector<BaseFloor*> chain = Chain();
        ASSERT_GE(chain.size(), 18u);
        // Only the floors that turn carry the road under their corner.
        EXPECT_NE(chain[8]->CornerSupport(), nullptr);
        EXPECT_EQ(chain[9]->CornerSupport(), nullptr);
        EXPECT_NE(chain[12]->CornerSupport(), nullptr);
        EXPECT_EQ(chain[7]->CornerSupport(), nullptr);
        rt.Step(1.0 / 60);
        const uint32_t floorMask = LayerMask::GetMask({"Floor"});
        GameObject* car = GameObject::Create("Car");
        car->transform()->SetPosition({0, 0, 8});
        car->transform()->SetRotation(Quaternion::identity());
        // Floor 5 is the last lead-in floor, centred at z 8, where the car starts.
        BaseFloor* current = chain[5];
        BaseFloor* last = chain[17];  // the last table floor
        const float dt = 1.0f / 60, speed = 9;
        int handOvers = 0;
        // A step covers 0.15 units, so some 48 units of road take about 320 steps. The cap ends
        // the loop for a car that is never handed over, and the check after the loop then fails.
        for (int step = 0; step < 1000 && current != last; ++step) {
            // The order is that of a frame: the floor gives the heading, the car turns, moves
            // along its new forward and is checked, and only then may the next floor take over.
            const Vector3 heading3 = current->UpdateForward(dt, car->transform());
            car->transform()->SetRotation(Quaternion::LookRotation(heading3));
            car->transform()->SetPosition(car->transform()->position() + car->transform()->forward() * speed * dt);
            ASSERT_TRUE(OnRoad(chain, car->transform()->position()))
                << "off the road at " << ToString(car->transform()->position()) << " on floor "
                << current->FloorId();
            RaycastHit hit;
            // The ray starts 1 above the car and is 1.5 long, so it finds road down to 0.5 below
            // it. Triggers are ignored, as they would not carry a car.
            ASSERT_TRUE(Physics::Raycast(car->transform()->position() + Vector3::up(), Vector3::down(), hit, 1.5f,
                                         floorMask, QueryTriggerInteraction::Ignore))
                << "nothing to drive on at " << ToString(car->transform()->position());
            if (current->IsReached(car->transform()) && current->NextFloor()) {
                current = current->NextFloor();
                ++handOvers;
            }
        }
        EXPECT_EQ(current, last);
        // From index 5 to 17, one hand-over per floor; a skipped or missed floor would change the
        // count.
        EXPECT_EQ(handOvers, 12);
    }
}
INSTANTIATE_TEST_SUITE_P(RightAndLeft, Bend, ::testing::Values(90, -90));

}  // namespace
}  // namespace course_test
