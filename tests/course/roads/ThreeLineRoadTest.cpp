/*
 * Checks the slanted lane with traffic on both sides, first its geometry and then its play. The
 * geometry test lays one road per angle and works out the expected points by itself from the angle
 * and the lane length. The play test drives the car in, parks it halfway and watches the pooled
 * vehicles go by.
 */
#include "course/mesh/MeshMaker.h"
#include "course/pool/Spawner.h"
#include "course/roads/LaneRoad.h"
#include "course/roads/ThreeLineRoad.h"
#include "course/roads/TurnaroundPoint.h"
#include "course/traffic/Obstacle.h"
#include "tests/course/roads/DiagonalFixture.h"

namespace diagonal_test {
namespace {

class ThreeLine : public DiagonalCourse {
  protected:
    // Gathers the active objects of three pools anew at each call, as vehicles come and go between
    // frames. A kind without a spawner is skipped.
    std::vector<Obstacle*> Vehicles() {
        std::vector<Obstacle*> out;
        for (SpawnerType t : {SpawnerType::Taxi, SpawnerType::Car, SpawnerType::Bus})
            if (Spawner* s = ObjectPutter::Instance()->GetSpawner(t))
                for (Transform* n : s->GetCurrentActiveObjList())
                    out.push_back(n->gameObject()->GetComponent<Obstacle>());
        return out;
    }
};

// Entry 1 of [plain, three-line, plain]: its plain position would be z = 16.
TEST_F(ThreeLine, LaneLiesLineDiffFurtherOnWithATrafficLaneEitherSide) {
    // The used angle keeps the entry's sign while its size is held between 15 and 60 degrees: -5
    // becomes -15, 80 becomes 60, and 0 counts as positive.
    const struct { int angle, usedAngle; } cases[] = {{30, 30}, {-30, -30}, {0, 15}, {-5, -15}, {80, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        NewScene();
        BuildScene();
        Lay({Entry(LineType::None), Entry(LineType::ThreeLine, c.angle, 20), Entry(LineType::None)});
        auto* road = dynamic_cast<ThreeLineRoad*>(TableFloor(1));
        ASSERT_NE(road, nullptr);
        EXPECT_EQ(road->DirectAngle(), c.usedAngle);
        const float a = static_cast<float>(c.usedAngle);
        const float lineDiff = 4.0f / std::fabs(std::sin(a * Mathf::Deg2Rad));
        EXPECT_NEAR(road->LineDiff(), lineDiff, 1e-3f);
        const Vector3 f = Quaternion::AngleAxis(a, Vector3::up()) * Vector3::forward();
        const Vector3 back = Vector3::back() * std::cos(a * Mathf::Deg2Rad) * 2;
        const Vector3 e(0, 0, 16 + lineDiff);
        EXPECT_NEAR(
            (road->StartPoint()->transform()->position() - (e + back + Vector3(0, 0.02f, 0))).magnitude(), 0,
            1e-3f);
        // For 30 degrees e is z = 24, the lane adds (10, 17.32), the two steps back take 3.46 and
        // the second line distance adds 8, so the end is near x = 10, z = 45.86.
        EXPECT_NEAR((road->EndPos() - (e + f * 20 + back * 2 + Vector3::forward() * lineDiff)).magnitude(), 0,
                    1e-3f);
        // Both traffic lanes run along the lane, a road's width to either side of it.
        for (LaneRoad* lane : {road->LeftLane(), road->RightLane()}) {
            ASSERT_NE(lane, nullptr);
            EXPECT_NEAR(Vector3::Dot(lane->Forward(), f), 1, 1e-4f);
            const Vector3 d = lane->transform()->position() - road->transform()->position();
            EXPECT_NEAR(std::fabs(Vector3::Dot(d, Vector3::Cross(Vector3::up(), f))), 4, 1e-3f);
            EXPECT_EQ(lane->LaneLength(), 20);
        }
        // An angle of 0 would make the sine zero and the distance infinite, which would show up
        // here in the vertices.
        for (const auto& m : road->MeshMakerList())
            for (const Vector3& v : m->BuiltMesh().vertices)
                EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.z));
    }
}

TEST_F(ThreeLine, CarKeepingItsLineBetweenTheTrafficLanesIsHitByNeither) {
    Lay({Entry(LineType::None), Entry(LineType::ThreeLine, 30, 24), Entry(LineType::None),
         Entry(LineType::None)});
    auto* road = dynamic_cast<ThreeLineRoad*>(TableFloor(1));
    ASSERT_NE(road, nullptr);
    // Into the lane while no traffic is near the crossing yet, then stop halfway along it.
    Hold();
    const Vector3 centre = road->transform()->position();
    // Progress is measured along the lane from the road's centre, so the finger lifts 2 units
    // short of it and the car rolls out during the 60 frames that follow.
    ASSERT_TRUE(
        RunUntil([&] { return Vector3::Dot(Car()->position() - centre, road->LaneForward()) > -2; }, 10));
    Release();
    rt->RunFrames(60, 0.02);
    ASSERT_EQ(game->gameOvers, 0);
    ASSERT_EQ(mover->CurrentFloor(), road);
    const Vector3 parked = Car()->position();
    // Traffic passes on both sides for a while; the car is hit by none of it.
    int passedLeft = 0, passedRight = 0;
    // A vehicle stays beside the car for several frames, so the ones already seen are remembered
    // and add to a side once.
    std::vector<const Obstacle*> counted;
    for (int i = 0; i < 600; ++i) {
        rt->RunFrames(1, 0.02);
        for (Obstacle* o : Vehicles()) {
            const Vector3 d = o->transform()->position() - parked;
            // Level with the car means within 1 unit of it along the lane; the sideways distance
            // then tells the side, positive being right.
            if (std::fabs(Vector3::Dot(d, road->LaneForward())) > 1.0f) continue;
            if (std::find(counted.begin(), counted.end(), o) != counted.end()) continue;
            counted.push_back(o);
            (Vector3::Dot(d, Vector3::Cross(Vector3::up(), road->LaneForward())) > 0 ? passedRight
                                                                                     : passedLeft)++;
        }
    }
    EXPECT_GT(passedLeft, 0);
    EXPECT_GT(passedRight, 0);
    EXPECT_EQ(game->gameOvers, 0);
    EXPECT_LT((Car()->position() - parked).magnitude(), 0.3f);
}

}  // namespace
}  // namespace diagonal_test
