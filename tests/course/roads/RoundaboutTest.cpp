#include "course/pool/Spawner.h"
#include "course/roads/ObstacleSpawner.h"
#include "course/roads/ObstacleTurnaroundPoint.h"
#include "course/roads/Roundabout.h"
#include "course/traffic/Obstacle.h"
#include "tests/course/roads/DiagonalFixture.h"

namespace diagonal_test {
namespace {

class RoundaboutCourse : public DiagonalCourse {
  protected:
    Roundabout* LayRoundabout(int p1, int p2, float speed) {
        Lay({Entry(LineType::None), Entry(LineType::RoundAbout, p1, p2, speed), Entry(LineType::None),
             Entry(LineType::None), Entry(LineType::None)});
        return dynamic_cast<Roundabout*>(TableFloor(1));
    }
    // Ring angle of a point: 0 south, 90 west, 180 north, 270 east.
    static float RingAngle(const Roundabout* ring, Vector3 p) {
        const Vector3 d = p - ring->RingCenter();
        float a = -90.0f - std::atan2(d.z, d.x) * Mathf::Rad2Deg;
        while (a < 0) a += 360;
        while (a >= 360) a -= 360;
        return a;
    }
};

TEST_F(RoundaboutCourse, CarDrivesHalfRoundTheWestSideAndLeavesNorthOntoTheNextFloor) {
    Roundabout* ring = LayRoundabout(0, 0, 0);
    ASSERT_NE(ring, nullptr);
    BaseFloor* after = TableFloor(2);
    // 3 + 10 + 4 points: onto the ring at 15 degrees, round every 15 to 165, out through r + 2, 5, 10.
    ASSERT_EQ(ring->WayPoints().size(), 17u);
    EXPECT_NEAR(RingAngle(ring, ring->WayPoints()[2]), 15, 1e-2f);
    EXPECT_NEAR((ring->WayPoints().back() - ring->GetRoundPoint(180, ring->radius + 10)).magnitude(), 0,
                1e-3f);

    Hold();
    ASSERT_TRUE(RunUntil([&] { return mover->CurrentFloor() == ring; }, 10));
    EXPECT_FALSE(mover->IsKinematic);
    float westmost = 1e9f;
    const float cx = ring->RingCenter().x;
    ASSERT_TRUE(RunUntil(
        [&] {
            westmost = std::min(westmost, Car()->position().x);
            const float d = (Car()->position() - ring->RingCenter()).magnitude();
            // On the ring the car keeps to the road (radius 25, 3 either side).
            if (RingAngle(ring, Car()->position()) > 20 && RingAngle(ring, Car()->position()) < 160) {
                EXPECT_NEAR(d, ring->radius, 3.0f);
            }
            return mover->CurrentFloor() == after;
        },
        20));
    EXPECT_LT(westmost, cx - ring->radius + 1.5f);
    EXPECT_TRUE(mover->IsKinematic);
    EXPECT_NEAR(Car()->position().x, after->transform()->position().x, 0.1f);
    RunUntil([] { return false; }, 0.5f);
    EXPECT_NEAR(HeadingOf(Car()->forward()), 0, 3);
    EXPECT_EQ(game->gameOvers, 0);
}

// Traffic joins at startAngle + 180 on the ring and leaves at endAngle + 180: with the template's 90 and
// 270 it enters from the east and drives the southern half to the west, where it drives off and retires.
TEST_F(RoundaboutCourse, RingTrafficJoinsAndLeavesBetweenTheConfiguredAnglesAndRetires) {
    Roundabout* ring = LayRoundabout(0, 0, 1.5f);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->StartAngle(), 90);
    EXPECT_EQ(ring->EndAngle(), 270);
    ASSERT_NE(ring->Spawner(), nullptr);
    EXPECT_NEAR(RingAngle(ring, ring->StartObstaclePoint()->transform()->position()), 270, 0.1f);
    EXPECT_NEAR(RingAngle(ring, ring->EndObstaclePoint()->transform()->position()), 90, 0.1f);

    Obstacle* first = nullptr;
    auto vehicles = [&] {
        std::vector<Obstacle*> out;
        for (SpawnerType t : {SpawnerType::Taxi, SpawnerType::Car, SpawnerType::Bus})
            if (Spawner* s = ObjectPutter::Instance()->GetSpawner(t))
                for (Transform* n : s->GetCurrentActiveObjList())
                    out.push_back(n->gameObject()->GetComponent<Obstacle>());
        return out;
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            auto v = vehicles();
            if (!v.empty()) first = v.front();
            return first != nullptr;
        },
        5));
    EXPECT_FLOAT_EQ(first->CurrentSpeed(), static_cast<float>(first->speed) * 1.5f);
    bool joined = false, passedSouth = false, left = false;
    float joinAngle = -1, leaveAngle = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!first->gameObject()->activeSelf()) return true;
            const float a = RingAngle(ring, first->transform()->position());
            if (!joined && !first->IsKinematic) {
                joined = true;
                joinAngle = a;
            }
            if (joined && !left && first->IsKinematic) {
                left = true;
                leaveAngle = a;
            }
            if (joined && !left && (a < 10 || a > 350)) passedSouth = true;
            // Never on the car's northern half of the ring while it drives round.
            if (joined && !left) {
                EXPECT_FALSE(a > 100 && a < 260) << a;
            }
            return false;
        },
        30));
    EXPECT_TRUE(joined);
    EXPECT_NEAR(joinAngle, 270, 8);
    EXPECT_TRUE(passedSouth);
    EXPECT_TRUE(left);
    EXPECT_NEAR(leaveAngle, 90, 8);
    // Retired once it has driven its straight distance.
    EXPECT_FALSE(first->gameObject()->activeSelf());
}

TEST_F(RoundaboutCourse, EachLayingStartsFromTheTemplatesAnglesAndACrashStopsTheSpawner) {
    Roundabout* ring = LayRoundabout(30, -60, 1);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->StartAngle(), 120);
    EXPECT_EQ(ring->EndAngle(), 210);
    ObstacleSpawner* spawner = ring->Spawner();
    ASSERT_NE(spawner, nullptr);
    ring->OnCrash();
    EXPECT_TRUE(spawner->IsCrash());
    EXPECT_FALSE(spawner->IsSpawning());
    // Retired and laid again from the pool: the angles are the template's plus the new entry's.
    ring->Deactivate();
    EXPECT_FALSE(spawner->gameObject()->activeSelf());
    Transform* again = ObjectPutter::Instance()->PutObject(SpawnerType::Roundabout);
    ASSERT_EQ(again, ring->transform());
    ring->Init(TableFloor(0), Entry(LineType::RoundAbout, 10, 0, 1), 100, 4, 1, 99);
    EXPECT_EQ(ring->StartAngle(), 100);
    EXPECT_EQ(ring->EndAngle(), 270);
}

}  // namespace
}  // namespace diagonal_test
