/*
 * Follows road vehicles from the choice of their kind to their return to the pool. Some tests let
 * a laid side road or highway send its own traffic and find it through ActiveRoadTraffic; others
 * take one vehicle from the putter and drive it with Init, which gives exact distances. Retired
 * vehicles are recognised by an inactive game object, and their pointers stay usable because the
 * pool keeps the objects.
 */
#include <cmath>

#include "progress/ScoreManager.h"

#include "tests/course/traffic/TrafficFixture.h"

namespace traffic_test {
namespace {

// Gives the fixture's base speed for a kind, before the road's rate is applied. Kinds other than
// taxi and bus fall to the car's speed, which is enough for the three kinds that ActiveRoadTraffic
// collects.
int SpeedOf(SpawnerType type) {
    switch (type) {
        case SpawnerType::Taxi:
            return kTaxiSpeed;
        case SpawnerType::Bus:
            return kBusSpeed;
        default:
            return kCarSpeed;
    }
}

using RoadTraffic = TrafficCourse;

TEST_F(RoadTraffic, BothLanesDriveAtTheRoadsSpeedAndTheTrafficOnTheRoadGoesBackWithItsFloor) {
    BaseFloor* floor = LayCourseOf(LineType::Road);
    auto* side = dynamic_cast<SideRoad*>(dynamic_cast<AirSpace*>(floor)->MySide());
    ASSERT_NE(side, nullptr);
    EXPECT_GE(side->SpeedRate(), 0.7f);
    EXPECT_LE(side->SpeedRate(), 1.4f);
    RunSeconds(10);

    const Vector3 c = floor->EndPos();
    int nearLane = 0, farLane = 0;
    // Keeps each vehicle with its position now, so that the distance covered in the next second
    // can be measured.
    std::vector<std::pair<Obstacle*, Vector3>> mine;
    for (Obstacle* o : ActiveRoadTraffic()) {
        // Other floors of the course can be roads too, with lanes and rates of their own, so their
        // vehicles are left out.
        if (o->MyFloor() != floor) continue;
        const Vector3 p = o->MyWorldPos(), f = o->Forward();
        // From the right end towards -x in the near half, from the left end towards +x in the far half.
        if (f.x < -0.99f) {
            ++nearLane;
            EXPECT_NEAR(p.z, c.z - 1, 1e-3f);
        } else {
            ++farLane;
            EXPECT_GT(f.x, 0.99f);
            EXPECT_NEAR(p.z, c.z + 1, 1e-3f);
        }
        EXPECT_NEAR(p.y, c.y + 0.02f, 1e-3f);
        // A taxi on a road with rate 1.2 would have to show 8 x 1.2 = 9.6.
        EXPECT_FLOAT_EQ(o->CurrentSpeed(),
                        static_cast<float>(SpeedOf(o->MySpawnerType())) * side->SpeedRate());
        mine.emplace_back(o, p);
    }
    EXPECT_GE(nearLane, 1);
    EXPECT_GE(farLane, 1);

    RunSeconds(1);
    for (auto [o, was] : mine) {
        // A vehicle may reach its end within this second and go back to the pool, where its
        // position says nothing about its speed.
        if (!o->gameObject()->activeSelf()) continue;
        // One second has passed, so the distance covered equals the speed in units per second.
        EXPECT_NEAR((o->MyWorldPos() - was).magnitude(), o->CurrentSpeed(), 0.05f);
    }

    // Collected by place, not by MyFloor, and before the floor is retired. The 1.5 units to either
    // side take in both lanes, which run 1 unit from the middle.
    std::vector<Obstacle*> onRoad;
    for (Obstacle* o : ActiveRoadTraffic())
        if (std::fabs(o->MyWorldPos().x - c.x) < 49 && std::fabs(o->MyWorldPos().z - c.z) < 1.5f)
            onRoad.push_back(o);
    ASSERT_FALSE(onRoad.empty());
    floor->Deactivate();
    EXPECT_FALSE(side->gameObject()->activeSelf());
    for (Obstacle* o : onRoad) EXPECT_FALSE(o->gameObject()->activeSelf()) << o->gameObject()->name();
    // No more traffic from the retired road.
    const auto before = ActiveRoadTraffic().size();
    RunSeconds(5);
    for (Obstacle* o : ActiveRoadTraffic()) EXPECT_NE(o->MyFloor(), floor);
    EXPECT_LE(ActiveRoadTraffic().size(), before + 8);  // the other roads keep theirs
}

TEST_F(RoadTraffic, ASideRoadDrawsTaxisCarsAndBusesByLevelAndNeverATruck) {
    // The cases sit on both sides of each limit. At level 10 taxis end at 0.3 and cars at 0.75,
    // with the limit itself going to the next kind. From level 30 on the limits are lower: 0.27 is
    // already a car and 0.65 a bus. A draw of exactly 1 still has to give a bus.
    const struct {
        int level;
        float r;
        SpawnerType kind;
    } cases[] = {{10, 0.0f, SpawnerType::Taxi},  {10, 0.29f, SpawnerType::Taxi},
                 {10, 0.3f, SpawnerType::Car},   {10, 0.749f, SpawnerType::Car},
                 {10, 0.75f, SpawnerType::Bus},  {10, 1.0f, SpawnerType::Bus},
                 {29, 0.27f, SpawnerType::Taxi}, {30, 0.27f, SpawnerType::Car},
                 {30, 0.649f, SpawnerType::Car}, {30, 0.65f, SpawnerType::Bus}};
    for (const auto& c : cases)
        EXPECT_EQ(SideRoad::VehicleFor(c.level, c.r), c.kind) << "level " << c.level << " r " << c.r;
}

TEST_F(RoadTraffic, AVehicleCoversItsSpeedTimesTheFactorAndRetiresInTheStepItPassesItsDistance) {
    BaseFloor* floor = LayCourseOf(LineType::None);
    Transform* node = putter->PutObject(SpawnerType::Car);
    ASSERT_NE(node, nullptr);
    node->SetPosition(floor->EndPos());
    // A turn of 90 degrees about y points the vehicle along +x, so the distance driven can be read
    // from x alone.
    node->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* car = node->gameObject()->GetComponent<Obstacle>();
    // The speed is 10 x 1.4 = 14, or 0.28 a frame. After 50 frames the car has covered 14.0 of its
    // 14.1 units and still drives; frame 51 would bring it to 14.28, past the limit, so it retires
    // in that step.
    car->Init(floor, 14.1f, 1.4f);
    EXPECT_FLOAT_EQ(car->CurrentSpeed(), 14.0f);
    rt.RunFrames(50, 0.02);
    ASSERT_TRUE(node->gameObject()->activeSelf());
    EXPECT_NEAR(car->MyWorldPos().x - floor->EndPos().x, 14.0f, 0.01f);
    rt.RunFrames(1, 0.02);
    EXPECT_FALSE(node->gameObject()->activeSelf());
    // The next request takes the same vehicle again, driving afresh.
    EXPECT_EQ(putter->PutObject(SpawnerType::Car), node);
    EXPECT_TRUE(car->CanMove());
}

TEST_F(RoadTraffic, AVehicleTheCarRunsIntoEndsTheRunOnceAndStopsNewTrafficOnThatRoad) {
    BaseFloor* floor = LayCourseOf(LineType::Road);
    auto* side = dynamic_cast<SideRoad*>(dynamic_cast<AirSpace*>(floor)->MySide());
    const Vector3 c = floor->EndPos();
    // The vehicle comes towards -x in the near lane. Its box reaches 1.1 ahead of its middle and
    // the player's body 0.5 to the side, so the gap is 4 - 1.1 - 0.5 = 2.4 units. In height the
    // boxes overlap, 0.02 to 1.22 against 0.1 to 1.1.
    MapObject* oncoming = side->SpawnObstacle(SpawnerType::Car, c + Vector3(4, 0.02f, -1), true, 1);
    PlayerProvider* car = PutPlayer(c + Vector3(0, 0.6f, -1));
    int crashes = 0;
    car->onCrashedObstacleAction += [&] { ++crashes; };
    RunSeconds(0.6f);
    auto* vehicle = dynamic_cast<Obstacle*>(oncoming);
    ASSERT_NE(vehicle, nullptr);
    // Contact may last for many of the 30 frames, so a count of one shows that the crash is taken
    // once.
    EXPECT_EQ(crashes, 1);
    EXPECT_EQ(car->MyState(), ActorState::State::Ignore);
    EXPECT_EQ(manager->gameOvers, 1);
    EXPECT_TRUE(vehicle->IsCrash());
    EXPECT_FALSE(vehicle->CanMove());
    // A vehicle drives as a kinematic body; after the crash it is left to physics.
    EXPECT_FALSE(vehicle->Body()->isKinematic()) << "rolled over";
    EXPECT_TRUE(side->IsCrash());
    EXPECT_FALSE(side->IsSpawning());
}

TEST_F(RoadTraffic, AHighwayDrivesTwiceAsFastWithSceneryBesideAndATunnelMouthTakesItsTrafficOff) {
    // A single table entry, so that the traffic found below can be compared with this one
    // highway's rate.
    BaseFloor* floor = LayCourseOf(LineType::Highway, 1);
    auto* highway = dynamic_cast<Highway*>(dynamic_cast<AirSpace*>(floor)->MySide());
    ASSERT_NE(highway, nullptr);
    EXPECT_GE(highway->SpeedRate(), 2.0f);
    EXPECT_LE(highway->SpeedRate(), 2.5f);
    // The side road and the grass beside it both go back with the floor.
    EXPECT_GE(floor->KeptCount(), 2);
    RunSeconds(3);
    auto traffic = ActiveRoadTraffic();
    ASSERT_FALSE(traffic.empty());
    Obstacle* vehicle = traffic.front();
    EXPECT_FLOAT_EQ(vehicle->CurrentSpeed(),
                    static_cast<float>(SpeedOf(vehicle->MySpawnerType())) * highway->SpeedRate());

    // A tunnel mouth just ahead of the vehicle.
    GameObject* mouth = GameObject::Create("Tunnel");
    // The slowest case, a bus at rate 2, drives 12 units a second and covers these 6 units in the
    // half second run below. The mouth is raised 0.6 to the middle of the vehicle's box, which is
    // 1.2 high.
    mouth->transform()->SetPosition(vehicle->MyWorldPos() + vehicle->Forward() * 6 + Vector3(0, 0.6f, 0));
    mouth->AddComponent<BoxCollider>()->SetIsTrigger(true);
    mouth->AddComponent<Tunnel>();
    // More than 10 units are left to drive and the mouth is 6 ahead, so the vehicle meets the
    // mouth before its own limit.
    EXPECT_LT(vehicle->MovingDistance() + 10, vehicle->MaxDistance());
    RunSeconds(0.5f);
    EXPECT_FALSE(vehicle->gameObject()->activeSelf()) << "retired in the tunnel, whatever its distance left";
}

TEST_F(RoadTraffic, ABlownUpVehicleFliesOffScoresAfterItsFlightAndExplodesBackToThePool) {
    BaseFloor* floor = LayCourseOf(LineType::None);
    Transform* node = putter->PutObject(SpawnerType::Car);
    node->SetPosition(floor->EndPos());
    node->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* car = node->gameObject()->GetComponent<Obstacle>();
    car->Init(floor, 100, 1);
    ScoreManager* score = ScoreManager::Instance();
    // The score manager is reached through its shared instance, so the test compares with the
    // score found here and does not count on zero.
    const int before = score->CurrentScore();
    const Vector3 from = car->MyWorldPos();
    car->Lanch();
    EXPECT_FALSE(car->CanMove());
    // The collider goes off at once, so the flying vehicle can't be run into.
    EXPECT_FALSE(car->Model()->MyCollider()->enabled());
    RunSeconds(0.2f);
    EXPECT_EQ(score->CurrentScore(), before) << "no points during the flight";
    RunSeconds(0.2f);
    // Level 0: 0 x 10 + 10 points, where it landed: 5 ahead along the course and 4 up.
    EXPECT_EQ(score->CurrentScore(), before + 10);
    // The flight follows the world's z although the vehicle faces +x, so its own heading plays no
    // part in where it lands.
    EXPECT_NEAR((car->MyWorldPos() - (from + Vector3(0, 4, 5))).magnitude(), 0, 1e-3f);
    RunSeconds(1.1f);
    EXPECT_FALSE(node->gameObject()->activeSelf());
    // Taken again, it drives and collides as new.
    EXPECT_EQ(putter->PutObject(SpawnerType::Car), node);
    // The launch switched this collider off; left so, the pooled vehicle would come back as one
    // that cars drive through.
    EXPECT_TRUE(car->Model()->MyCollider()->enabled());
}

}  // namespace
}  // namespace traffic_test
