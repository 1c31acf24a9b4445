/*
 * Lays short courses containing slanted billiards lanes, then checks the lanes' geometry and
 * drives a car across them. Each test passes a list of entries to Lay and fetches the floor laid
 * for an entry with TableFloor, so Lay must come first. The driving tests then step the game with
 * RunUntil until a condition holds or the time limit is reached, watching which floor the mover
 * reports. A lane counts as passed only once the car has come out of its end turnaround.
 */
#include "course/mesh/MeshMaker.h"
#include "course/roads/BilliardsRoad.h"
#include "course/roads/TurnaroundPoint.h"
#include "tests/course/roads/DiagonalFixture.h"

namespace diagonal_test {
namespace {

// Direction obtained by turning forward about the up axis, so it has length 1 and no height; 0
// degrees gives forward itself.
Vector3 Heading(float degrees) {
    return Quaternion::AngleAxis(degrees, Vector3::up()) * Vector3::forward();
}

// Adds nothing to the shared fixture but gives these tests a suite name of their own.
class BilliardsLane : public DiagonalCourse {};

// Entry 1 of [plain, billiards, plain]: its plain position would be z = 16 on the course.
TEST_F(BilliardsLane, LaysItsLaneAndTurnaroundsWhereTheAngleAndLengthSay) {
    // The used columns show the limits: 90 becomes 60, -200 becomes -60, and lengths of 0 or -6
    // become 8, each with a warning. Angles of 0 and 2 are taken as they are but need no filler
    // meshes.
    const struct {
        int angle, length;
        int usedAngle, usedLength;
        int fillers;
        bool warned;
    } cases[] = {
        {30, 20, 30, 20, 2, false}, {-30, 20, -30, 20, 2, false}, {0, 12, 0, 12, 0, false},
        {2, 12, 2, 12, 0, false},   {90, 20, 60, 20, 2, true},    {-200, 20, -60, 20, 2, true},
        {30, 0, 30, 8, 2, true},    {-45, -6, -45, 8, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " length " << c.length);
        NewScene();
        BuildScene();
        // Opened after the scene is built, so the warning looked for can only come from laying
        // this row's course.
        LogCapture logs;
        Lay({Entry(LineType::None), Entry(LineType::Billiards, c.angle, c.length), Entry(LineType::None)});
        auto* road = dynamic_cast<BilliardsRoad*>(TableFloor(1));
        ASSERT_NE(road, nullptr);
        EXPECT_EQ(road->DirectAngle(), c.usedAngle);
        EXPECT_EQ(road->LaneLength(), c.usedLength);
        EXPECT_EQ(logs.Contains("BilliardsRoad entry 1", LogType::Warning), c.warned);

        const Vector3 e(0, 0, 16);
        const Vector3 f = Heading(static_cast<float>(c.usedAngle));
        const auto l = static_cast<float>(c.usedLength);
        // Each end of the lane is set back along the course by twice the cosine of the angle,
        // written here as a sine: 2 at 0 degrees, about 1.73 at 30 and 1 at 60. For angle 0 and
        // length 12 the centre is at z = 16 + 6 - 2 = 20, the end at 16 + 12 - 4 = 24 and the next
        // floor at 28.
        const Vector3 back =
            Vector3::back() * std::sin((90.0f - std::fabs(c.usedAngle)) * Mathf::Deg2Rad) * 2;
        const Vector3 centre = road->transform()->position();
        // The lane's centre lies 0.02 above the course, and the turnarounds, measured from it,
        // share that lift. EndPos stays at course height, so the following floor is not raised.
        EXPECT_NEAR((centre - (e + f * l * 0.5f + back + Vector3(0, 0.02f, 0))).magnitude(), 0, 1e-3f);
        EXPECT_NEAR((road->EndPos() - (e + f * l + back * 2)).magnitude(), 0, 1e-3f);
        EXPECT_NEAR((road->EndPoint()->transform()->position() - (centre + f * l * 0.5f)).magnitude(), 0,
                    1e-3f);
        EXPECT_NEAR((road->StartPoint()->transform()->position() - (centre - f * l * 0.5f)).magnitude(), 0,
                    1e-3f);
        EXPECT_NEAR(HeadingOf(road->LaneForward()), static_cast<float>(c.usedAngle), 1e-3f);
        // The next floor continues along the course from the lane's end.
        BaseFloor* next = TableFloor(2);
        EXPECT_NEAR((next->transform()->position() - (road->EndPos() + Vector3::forward() * 4)).magnitude(),
                    0, 1e-3f);
        EXPECT_EQ(static_cast<int>(road->MeshMakerList().size()), c.fillers);
        for (const auto& maker : road->MeshMakerList()) {
            for (const Vector3& v : maker->BuiltMesh().vertices)
                EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.z));
        }
    }
}

TEST_F(BilliardsLane, RetiredLaneHandsItsMarkingsBack) {
    Lay({Entry(LineType::None), Entry(LineType::Billiards, 30, 20), Entry(LineType::None)});
    auto* road = dynamic_cast<BilliardsRoad*>(TableFloor(1));
    ASSERT_NE(road, nullptr);
    std::vector<MeshMaker*> makers;
    // The pointers are collected before Deactivate because the road's list is empty afterwards.
    // Reading them later relies on the makers being switched off and not destroyed.
    for (const auto& m : road->MeshMakerList()) makers.push_back(m.get());
    ASSERT_EQ(makers.size(), 2u);
    road->Deactivate();
    EXPECT_TRUE(road->MeshMakerList().empty());
    for (MeshMaker* m : makers) EXPECT_FALSE(m->gameObject()->activeSelf());
}

class BilliardsDrive : public DiagonalCourse, public testing::WithParamInterface<int> {};

TEST_P(BilliardsDrive, CarTurnsOntoTheLaneAndBackOntoTheCourse) {
    const int angle = GetParam();
    Lay({Entry(LineType::None), Entry(LineType::Billiards, angle, 20), Entry(LineType::None),
         Entry(LineType::None), Entry(LineType::None)});
    auto* road = dynamic_cast<BilliardsRoad*>(TableFloor(1));
    BaseFloor* after = TableFloor(2);
    ASSERT_NE(road, nullptr);
    Hold();

    // The start turnaround puts the car on the lane's floor.
    ASSERT_TRUE(RunUntil([&] { return mover->CurrentFloor() == road; }, 10));
    // A plain floor would be centred at z = 16. With a 30 degree lane the start turnaround is
    // centred at about 16 - 1.73 = 14.27, so the car changes floors before that point.
    EXPECT_LT(Car()->position().z, 16);
    // Halfway along the lane it drives the lane's heading.
    const Vector3 centre = road->transform()->position();
    // The dot product is negative before the middle of the lane and positive beyond it, so the
    // wait ends as the car crosses the centre.
    ASSERT_TRUE(
        RunUntil([&] { return Vector3::Dot(Car()->position() - centre, road->LaneForward()) > 0; }, 10));
    EXPECT_NEAR(HeadingOf(Car()->forward()), static_cast<float>(angle), 3.0f);
    EXPECT_LT(std::fabs(Car()->position().x - centre.x), 1.5f);
    EXPECT_FALSE(road->IsPassed());

    // Out of the end turnaround, the car is on the next floor, back on the course's heading.
    ASSERT_TRUE(RunUntil([&] { return mover->CurrentFloor() == after; }, 10));
    EXPECT_TRUE(road->IsPassed());
    // A condition that never holds turns RunUntil into a fixed wait, which lets the car finish its
    // turn. The result is ignored because running out of time is the expected ending.
    RunUntil([] { return false; }, 0.6f);
    EXPECT_NEAR(HeadingOf(Car()->forward()), 0.0f, 3.0f);
    EXPECT_LT(std::fabs(Car()->position().x - after->transform()->position().x), 1.5f);
    EXPECT_EQ(game->gameOvers, 0);
}

// Runs the drive once for each sign, so both turning directions are covered.
INSTANTIATE_TEST_SUITE_P(BothSides, BilliardsDrive, testing::Values(30, -30));

TEST_F(BilliardsLane, CarStoppedInTheEndTurnaroundHasNotLeftTheFloor) {
    Lay({Entry(LineType::None), Entry(LineType::Billiards, 30, 20), Entry(LineType::None)});
    auto* road = dynamic_cast<BilliardsRoad*>(TableFloor(1));
    ASSERT_NE(road, nullptr);
    Hold();
    ASSERT_TRUE(RunUntil([&] { return road->EndPoint()->ExitPlayer(); }, 10));
    // A crash inside the turn: the car is no longer driving when it leaves the trigger.
    player->Deactivate();
    // A hundred frames of 0.02 make two seconds, in which neither the turnaround's passed state
    // nor the car's current floor may change.
    rt->RunFrames(100, 0.02);
    EXPECT_FALSE(road->EndPoint()->IsPassed());
    EXPECT_EQ(mover->CurrentFloor(), road);
}

}  // namespace
}  // namespace diagonal_test

namespace diagonal_test {
namespace {

// Turnarounds reach back over the floor before a lane: the skips must leave the course laid ahead.
TEST_F(DiagonalCourse, TurnaroundSkipsKeepTheCourseLaidAheadOfTheCar) {
    // Sixteen entries: lanes at the odd positions 1 to 11 and plain floors elsewhere. The angles
    // alternate between 30 and -30, so the sideways shift of 6 from one lane is undone by the
    // next.
    std::vector<LevelTable::Floor> floors;
    for (int i = 0; i < 6; ++i) {
        floors.push_back(Entry(LineType::None));
        floors.push_back(Entry(LineType::Billiards, i % 2 ? -30 : 30, 12));
    }
    for (int i = 0; i < 4; ++i) floors.push_back(Entry(LineType::None));
    Lay(floors);
    Hold();
    int lanes = 0;
    BaseFloor* last = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition does the checking as it is polled. Comparing with the previous floor
            // counts a lane once, at the step where the car arrives on it, which is also when its
            // next floor must already exist. A null floor is tolerated: the cast yields null and
            // the return tests for it.
            BaseFloor* f = mover->CurrentFloor();
            if (f != last && dynamic_cast<BilliardsRoad*>(f)) {
                ++lanes;
                EXPECT_NE(f->NextFloor(), nullptr) << "lane " << lanes << " has nothing laid after it";
            }
            last = f;
            return f && f->FloorId() == 14;
        },
        30));
    EXPECT_EQ(lanes, 6);
    EXPECT_TRUE(creater->IsCreatedAllFloor());
    EXPECT_EQ(game->gameOvers, 0);
}

}  // namespace
}  // namespace diagonal_test
