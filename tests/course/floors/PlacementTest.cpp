#include "tests/course/floors/CourseFixture.h"

namespace course_test {
namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what << " " << ToString(actual);
    EXPECT_NEAR(actual.y, expected.y, kEps) << what << " " << ToString(actual);
    EXPECT_NEAR(actual.z, expected.z, kEps) << what << " " << ToString(actual);
}

using Placement = Course;

TEST_F(Placement, LeadInFloorsComeBeforeTheFirstTableFloorAlongZ) {
    creater->CreateStage(TableOf(12));
    const std::vector<BaseFloor*> chain = Chain();
    ASSERT_GE(chain.size(), 8u);
    const float z[] = {-12, -8, -4, 0, 4, 8, 12, 16};
    for (size_t i = 0; i < 8; ++i) {
        ExpectNear(chain[i]->EndPos(), {0, 0, z[i]}, "floor " + std::to_string(i));
        ExpectNear(chain[i]->transform()->position(), {0, 0, z[i]}, "node " + std::to_string(i));
        EXPECT_EQ(chain[i]->FloorId(), i < 6 ? static_cast<int>(i) - 6 : static_cast<int>(i) - 6);
        EXPECT_EQ(chain[i]->TotalFloorId(), static_cast<int>(i));
        EXPECT_EQ(chain[i]->Filler(), nullptr);
    }
    EXPECT_EQ(chain[0]->PrevFloor(), nullptr);
    EXPECT_EQ(chain[6]->PrevFloor(), chain[5]);
}

struct TurnCase {
    int heading;
    Vector3 forward;
    Vector3 firstTurned;  // centre of the floor that turns
    Vector3 innerCorner;  // the previous floor's front corner on the inside of the turn
};
class Turn : public Course, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Turn, PivotsAboutTheSharedInnerCornerAndOnlyTheTurningFloorLaysAFiller) {
    const TurnCase c = GetParam();
    {
        std::vector<LevelTable::Floor> floors{Entry(0, 0)};
        floors.resize(12, Entry(0, c.heading));  // long enough that the goal is not laid yet
        creater->CreateStage(TableOf(floors));
        const std::vector<BaseFloor*> chain = Chain();
        ASSERT_GE(chain.size(), 9u);
        BaseFloor* straight = chain[6];
        BaseFloor* turned = chain[7];
        BaseFloor* after = chain[8];
        ExpectNear(straight->EndPos(), {0, 0, 12}, "straight");
        ExpectNear(turned->EndPos(), c.firstTurned, "turned");
        ExpectNear(turned->Forward(), c.forward, "turned forward");
        // The turned floor's back corner on the inside is the previous floor's front corner.
        // Either way the inside of the turn lies back towards the previous floor, at -z.
        const Vector3 backInner = turned->EndPos() - c.forward * 2 - Vector3(0, 0, 2);
        ExpectNear(backInner, c.innerCorner, "shared corner");
        ExpectNear(after->EndPos(), c.firstTurned + c.forward * 4, "continues");
        ExpectNear(after->Forward(), c.forward, "continues forward");

        EXPECT_EQ(straight->Filler(), nullptr);
        EXPECT_EQ(after->Filler(), nullptr);
        MeshMaker* filler = turned->Filler();
        ASSERT_NE(filler, nullptr);
        EXPECT_EQ(ActiveCount(SpawnerType::MeshMaker), 1);
        ExpectNear(filler->transform()->position(), c.innerCorner, "filler origin");
        const Mesh& m = filler->BuiltMesh();
        ASSERT_EQ(m.vertices.size(), 22u);
        // The inner edge stays on the corner; the outer edge runs from the previous floor's front outer
        // corner to the turned floor's back outer corner.
        const Vector3 outerStart = (c.heading > 0 ? Vector3(-2, 0, 14) : Vector3(2, 0, 14)) - c.innerCorner;
        const Vector3 outerEnd = turned->EndPos() - c.forward * 2 + Vector3(0, 0, 2) - c.innerCorner;
        const size_t outerSlot = c.heading > 0 ? 1 : 0;  // left edge on a right turn
        ExpectNear(m.vertices[outerSlot], outerStart, "outer start");
        ExpectNear(m.vertices[20 + outerSlot], outerEnd, "outer end");
        // The inner edge bends out by at most half the control point's nudge of a hundredth of the width.
        for (size_t k = 0; k < 11; ++k)
            EXPECT_LT(m.vertices[2 * k + 1 - outerSlot].magnitude(), 0.021f) << "inner " << k;
        // Whichever way it turns, the filler faces up.
        for (size_t t = 0; t < m.triangles.size() / 3; ++t) {
            const Vector3 a = m.vertices[m.triangles[3 * t]], b = m.vertices[m.triangles[3 * t + 1]],
                          cc = m.vertices[m.triangles[3 * t + 2]];
            const Vector3 n = Vector3::Cross(b - a, cc - a);
            if (n.magnitude() > 1e-4f) {
                EXPECT_GT(n.y, 0) << "triangle " << t;
            }
        }
    }
}
INSTANTIATE_TEST_SUITE_P(RightAndLeft, Turn,
                         ::testing::Values(TurnCase{90, {1, 0, 0}, {4, 0, 16}, {2, 0, 14}},
                                           TurnCase{-90, {-1, 0, 0}, {-4, 0, 16}, {-2, 0, 14}}));

class Step : public Course, public ::testing::WithParamInterface<int> {};

TEST_P(Step, LiftsTheFloorAlongItsOwnTiltedUp) {
    struct {
        int slope;
    } c{GetParam()};
    {
        creater->CreateStage(TableOf({Entry(c.slope, 0, 0), Entry(c.slope, 0, 2)}));
        const std::vector<BaseFloor*> chain = Chain();
        BaseFloor* flat = chain[6];
        BaseFloor* lifted = chain[7];
        // Unlifted, the second floor would lie one floor further along the slope.
        const Vector3 along = Quaternion::Euler(static_cast<float>(c.slope), 0, 0) * Vector3::forward();
        const Vector3 unlifted = flat->EndPos() + along * 4;
        const Vector3 up = Quaternion::Euler(static_cast<float>(c.slope), 0, 0) * Vector3::up();
        ExpectNear(lifted->EndPos() - unlifted, up * 2, "lift");
        ExpectNear(lifted->transform()->up(), up, "tilted up");
    }
}
INSTANTIATE_TEST_SUITE_P(LevelAndSloped, Step, ::testing::Values(0, 20, -15));

TEST_F(Placement, ASlopedFloorStartsWhereTheLevelOneEnds) {
    creater->CreateStage(TableOf({Entry(0, 0), Entry(30, 0), Entry(30, 0)}));
    const std::vector<BaseFloor*> chain = Chain();
    const Vector3 down30 = Quaternion::Euler(30, 0, 0) * Vector3::forward();
    ExpectNear(chain[7]->EndPos(), Vector3(0, 0, 14) + down30 * 2, "first sloped");
    ExpectNear(chain[8]->EndPos(), chain[7]->EndPos() + down30 * 4, "second sloped");
    EXPECT_LT(chain[8]->EndPos().y, chain[7]->EndPos().y);  // a positive pitch runs downhill
}

}  // namespace
}  // namespace course_test
