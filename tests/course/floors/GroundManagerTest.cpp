/*
 * Checks the grass blocks beside the floors and the tree rows planted on them. Each test lays a
 * stage first, since the blocks and rows hang on floors of its chain, where index 6 is the first
 * table floor after six lead-in floors. Some tests then plant rows directly through Put with a
 * fixed list of draws, so that the place of a tree can be worked out by hand; another lets the
 * stage plant its own rows from a seeded generator and steps frames until they appear. The last
 * drops cars on the grass and reads the crash count, the log and a camera probe.
 */
#include <deque>

#include "course/tables/ICourseCamera.h"
#include "engine/physics/SphereCollider.h"
#include "tests/course/floors/CourseFixture.h"

namespace course_test {
namespace {

using Sides = Course;

// Plays back variant draws in order.
std::function<int()> Draws(std::deque<int> values) {
    // The queue is shared because std::function copies its callable, and the copies must go on
    // drawing from one sequence. A call takes one value, and front() on an empty deque is
    // undefined, so the list must cover every draw: a count of 3 takes six, three for the right
    // row and then three for the left.
    auto queue = std::make_shared<std::deque<int>>(std::move(values));
    return [queue] {
        const int v = queue->front();
        queue->pop_front();
        return v;
    };
}

std::vector<Tree*> ActiveTrees(ObjectPutter* putter) {
    std::vector<Tree*> out;
    // A missing tree spawner counts as no trees, so a test can ask before one was ever planted.
    if (Spawner* s = putter->GetSpawner(SpawnerType::Tree))
        for (Transform* t : s->GetCurrentActiveObjList())
            out.push_back(t->gameObject()->GetComponent<Tree>());
    return out;
}

// Matches on x alone, to a thousandth of a unit, and returns the first hit or null. Height and z
// are left to the caller.
Tree* TreeNear(ObjectPutter* putter, float x) {
    for (Tree* t : ActiveTrees(putter))
        if (std::fabs(t->transform()->position().x - x) < 1e-3f) return t;
    return nullptr;
}

TEST_F(Sides, ConsecutiveGrassSidesAlternateColourAndHeight) {
    creater->CreateStage(TableOf(12));
    const std::vector<BaseFloor*> chain = Chain();
    for (size_t i = 0; i < 4; ++i) {
        auto* side = dynamic_cast<AirSpace*>(chain[i])->MySide();
        ASSERT_NE(side, nullptr);
        const bool even = i % 2 == 0;
        // Lead-in floors serve here: 0 and 2 lie at -1.9 with the second material, 1 and 3 at
        // -1.95 with the first.
        EXPECT_NEAR(side->transform()->position().y, even ? -1.9f : -1.95f, 1e-5f) << "side " << i;
        EXPECT_NEAR(side->transform()->position().z, chain[i]->EndPos().z, 1e-5f);
        auto* r = side->gameObject()->GetComponent<MeshRenderer>();
        EXPECT_EQ(r->sharedMaterial(), even ? env->GroundColorMat2() : env->GroundColorMat()) << "side " << i;
    }
    // Were both materials one object, the check in the loop would hold without any alternation.
    EXPECT_NE(env->GroundColorMat(), env->GroundColorMat2());
}

TEST_F(Sides, ASideTakesTheFloorsPitch) {
    creater->CreateStage(TableOf({Entry(20, 0), Entry(20, 0)}));
    auto* side = dynamic_cast<AirSpace*>(Chain()[7])->MySide();
    EXPECT_NEAR(side->transform()->eulerAngles().x, 20, 1e-3f);
}

TEST_F(Sides, GrassUnderASlopeStaysItsDepthBelowTheRoad) {
    // Lowered straight down, a pitched grass block comes up through the road of a steep floor.
    creater->CreateStage(TableOf({Entry(-15, 0), Entry(-15, 0), Entry(0, 0), Entry(15, 0)}));
    const std::vector<BaseFloor*> chain = Chain();
    for (size_t i = 6; i < 10; ++i) {
        auto* side = dynamic_cast<AirSpace*>(chain[i])->MySide();
        ASSERT_NE(side, nullptr);
        const Transform* floor = chain[i]->transform();
        const Vector3 offset = side->transform()->position() - chain[i]->EndPos();
        const float depth = i % 2 == 0 ? -1.9f : -1.95f;
        // A block lowered straight down by 1.95 beside the 15 degree floor would give about -1.88
        // here and 0.50 on the next line, and fail both.
        EXPECT_NEAR(Vector3::Dot(offset, floor->up()), depth, 1e-4f) << "side " << i;
        EXPECT_NEAR(Vector3::Dot(offset, floor->forward()), 0, 1e-4f) << "side " << i;
    }
}

TEST_F(Sides, TreeRowsLeaveGapsForDrawsOutsideTheVariantsOnBothSides) {
    creater->CreateStage(TableOf(12));
    BaseFloor* floor = Chain()[6];
    const Vector3 centre = floor->EndPos();
    // Right row: variant 0, a gap, variant 2; left row: variant 1, a gap, variant 5.
    ground->Put(floor, centre, 3, false, Draws({0, -3, 2, 1, 6, 5}));
    // Rows start 0.3 outside the road's half width of 2, so at 2.3 on either side. x is the near
    // edge of the next tree: a tree stands half its width further out and moves x on by its whole
    // width, while a draw of -3 moves it on by 1 and a 6 by 1.25.
    const float half = 4 * 0.5f + 0.3f;
    float x = centre.x + half;
    const float right0 = x + TreeWidth(0) / 2;
    x += TreeWidth(0) + 1.0f;
    const float right2 = x + TreeWidth(2) / 2;
    x = centre.x - half;
    const float left1 = x - TreeWidth(1) / 2;
    x -= TreeWidth(1) + 1.25f;
    const float left5 = x - TreeWidth(5) / 2;
    ASSERT_EQ(ActiveTrees(putter).size(), 4u);
    struct Expect {
        float x;
        int variant;
    } expected[] = {{right0, 0}, {right2, 2}, {left1, 1}, {left5, 5}};
    for (const Expect& e : expected) {
        Tree* t = TreeNear(putter, e.x);
        ASSERT_NE(t, nullptr) << "no tree at x " << e.x;
        EXPECT_EQ(t->CurrentNum(), e.variant);
        EXPECT_NEAR(t->transform()->position().y, centre.y - 0.21f, 1e-5f);
        EXPECT_NEAR(t->transform()->position().z, centre.z, 1e-5f);
    }
}

TEST_F(Sides, ASignalMovesOnlyTheRightRowOut) {
    creater->CreateStage(TableOf(12));
    BaseFloor* floor = Chain()[6];
    const Vector3 centre = floor->EndPos();
    ground->Put(floor, centre, 1, true, Draws({0, 0}));
    // With a signal the right row begins at 3.4, while the left one keeps to 2.3. A count of 1
    // takes one draw per row.
    EXPECT_NE(TreeNear(putter, centre.x + 4 - 0.6f + TreeWidth(0) / 2), nullptr);
    EXPECT_NE(TreeNear(putter, centre.x - 2.3f - TreeWidth(0) / 2), nullptr);
    EXPECT_EQ(ActiveCount(SpawnerType::TrafficSignal), 1);
}

TEST_F(Sides, ASpotAboveAnotherFloorStaysEmptyAndTheRowGoesOnFromTheSameSpot) {
    creater->CreateStage(TableOf(12));
    BaseFloor* floor = Chain()[6];
    const Vector3 centre = floor->EndPos();
    // Another floor's road under the first spot of the right row, x from 2.3 to 3.1.
    GameObject* road = GameObject::Create("CrossingRoad");
    road->SetLayer(LayerMask::NameToLayer("Floor"));
    road->transform()->SetPosition({centre.x + 2.7f, centre.y - 1, centre.z});
    // The box reaches 0.4 to either side of 2.7, and its top lies 0.75 below the centre's height,
    // so it is under the spot and not beside it.
    road->AddComponent<BoxCollider>()->SetSize({0.8f, 0.5f, 1});
    // Right: the covered spot (nothing, x stays at 2.3), a gap of 1 (x 3.3), then a tree of width 1.
    ground->Put(floor, centre, 3, false, Draws({1, -3, 0, 6, 6, 6}));
    std::vector<Tree*> trees = ActiveTrees(putter);
    // The covered spot uses up draw 1 without a tree, and the left row's three 6s are all gaps,
    // which leaves draw 0 as the only tree.
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_NEAR(trees[0]->transform()->position().x, centre.x + 3.8f, 1e-4f);
}

TEST_F(Sides, GrassSidesWithSceneryPlantTheirRowsAFrameLater) {
    // The fixed seed gives the same rows on every run.
    Random::InitState(3);
    creater->CreateStage(TableOf(3, LineType::Building));
    EXPECT_TRUE(ActiveTrees(putter).empty());
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);
    const std::vector<Tree*> trees = ActiveTrees(putter);
    EXPECT_GT(trees.size(), 3u);
    for (Tree* t : trees) {
        EXPECT_GE(t->CurrentNum(), 0);
        EXPECT_LE(t->CurrentNum(), 5);
        EXPECT_GT(std::fabs(t->transform()->position().x), 2.29f);  // never on the car's road
    }
}

class CameraProbe : public MonoBehaviour, public ICourseCamera {
  public:
    void UpdateIsTracking(bool isTracking) override { tracking.push_back(isTracking); }
    std::vector<bool> tracking;
};

TEST_F(Sides, ACarDroppingOntoTheGrassCrashesIntoTheGroundOnlyWhileOperational) {
    auto* camera = GameObject::Create("Camera")->AddComponent<CameraProbe>();
    creater->CreateStage(TableOf(12));
    struct Case {
        ICourseRider::State state;
        int crashes;
    } cases[] = {{ICourseRider::State::Ignore, 0}, {ICourseRider::State::Operational, 1}};
    float x = 10;
    for (const Case& c : cases) {
        GameObject* car = GameObject::Create("Car");
        // Kept inactive until its tag, body, collider and rider state are set, so it cannot touch
        // anything half made.
        car->SetActive(false);
        car->SetTag("Player");
        // x is 10, then 20: both far outside the road's half width of 2, and the second car falls
        // clear of the first, which stays in the scene.
        car->transform()->SetPosition({x, 1.0f, Chain()[6]->EndPos().z});
        car->AddComponent<Rigidbody>();
        car->AddComponent<SphereCollider>()->SetRadius(0.4f);
        auto* rider = car->AddComponent<TestRider>();
        rider->state = c.state;
        car->SetActive(true);
        LogCapture logs(false);
        rt.RunFrames(60);
        EXPECT_EQ(rider->wallCrashes, c.crashes);
        // The contact is logged in either state; only the crash depends on it. The capture is made
        // anew for each car, so the second cannot pass on the first one's line.
        EXPECT_TRUE(logs.Contains("coll:Car", LogType::Log));
        x += 10;
    }
    // One entry for both drops: the ignored car leaves tracking alone, and the crashing one
    // switches it off once.
    EXPECT_EQ(camera->tracking, std::vector<bool>{false});
}

}  // namespace
}  // namespace course_test
