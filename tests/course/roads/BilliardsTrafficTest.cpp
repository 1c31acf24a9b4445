/*
 * Checks the traffic that billiards lanes send out and the lamps that vehicles carry. An entry's
 * third parameter drives the road tests: it picks the direction for trains and the speed factor
 * for cars. Vehicles are found through the live lists of the pool's spawners, then their heading
 * and position are compared with the road's LaneForward and centre.
 */
#include "course/environment/EnvironmentManager.h"
#include "course/pool/Spawner.h"
#include "course/roads/BilliardsCarRoad.h"
#include "course/roads/BilliardsTrainRoad.h"
#include "course/traffic/BaseCar.h"
#include "course/traffic/Obstacle.h"
#include "course/traffic/ObstacleLight.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/course/roads/DiagonalFixture.h"

namespace diagonal_test {
namespace {

class BilliardsTraffic : public DiagonalCourse {
  protected:
    // A kind that has no spawner gives an empty list, the same answer as a kind with nothing on
    // the road.
    std::vector<Obstacle*> Active(SpawnerType type) {
        std::vector<Obstacle*> out;
        Spawner* s = ObjectPutter::Instance()->GetSpawner(type);
        if (s)
            for (Transform* t : s->GetCurrentActiveObjList())
                out.push_back(t->gameObject()->GetComponent<Obstacle>());
        return out;
    }
    // Taxis, cars and buses in one list, grouped by kind and not by their place on the lane.
    std::vector<Obstacle*> Vehicles() {
        std::vector<Obstacle*> out;
        for (SpawnerType t : {SpawnerType::Taxi, SpawnerType::Car, SpawnerType::Bus})
            for (Obstacle* o : Active(t)) out.push_back(o);
        return out;
    }
};

// Trains run along the lane: the car's way from three lane lengths behind for a third parameter of 0,
// against it from as far ahead otherwise.
TEST_F(BilliardsTraffic, TrainsRunAlongTheLaneInTheEntrysDirection) {
    for (float direction : {0.0f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "param3 " << direction);
        NewScene();
        BuildScene();
        Lay({Entry(LineType::None), Entry(LineType::TrainBilliards, 30, 20, direction),
             Entry(LineType::None)});
        auto* road = dynamic_cast<BilliardsTrainRoad*>(TableFloor(1));
        ASSERT_NE(road, nullptr);
        // The wait ends as soon as a train is live, which is why its position can still be
        // compared with its starting point below.
        ASSERT_TRUE(RunUntil([&] { return !Active(SpawnerType::Train).empty(); }, 12));
        Obstacle* train = Active(SpawnerType::Train).front();
        const Vector3 f = road->LaneForward();
        const Vector3 centre = road->transform()->position();
        const float sign = direction == 0 ? 1.0f : -1.0f;
        EXPECT_NEAR(Vector3::Dot(train->transform()->forward(), f), sign, 1e-3f);
        // Three lane lengths of 20 make 60. With a sign of 1 the train starts 60 behind the centre
        // and faces along the lane; with -1 it starts 60 ahead and faces back.
        const Vector3 from = centre + Vector3(0, 0.02f, 0) - f * 60.0f * sign;
        EXPECT_LT((train->transform()->position() - from).magnitude(), 1.5f);  // a step of driving at most
        EXPECT_FLOAT_EQ(train->MaxDistance(), 100.0f);
        const float before = Vector3::Dot(train->transform()->position() - centre, f);
        rt->RunFrames(25, 0.02);
        // Twenty-five frames of 0.02 make half a second, so 15 units of travel mean a speed of 30,
        // counted negative for the oncoming train.
        EXPECT_NEAR(Vector3::Dot(train->transform()->position() - centre, f) - before, sign * 15.0f, 1.0f);
    }
}

TEST_F(BilliardsTraffic, CarRoadSendsTrafficAlongTheLaneOnlyWithASpeedFactor) {
    for (float speed : {0.0f, 1.5f}) {
        SCOPED_TRACE(testing::Message() << "param3 " << speed);
        NewScene();
        BuildScene();
        Lay({Entry(LineType::None), Entry(LineType::Billiards, -30, 20, speed), Entry(LineType::None)});
        auto* road = dynamic_cast<BilliardsCarRoad*>(TableFloor(1));
        ASSERT_NE(road, nullptr);
        rt->RunFrames(150, 0.02);
        const auto traffic = Vehicles();
        // A factor of 0 still lays a BilliardsCarRoad, but after three seconds of frames it must
        // have sent nothing.
        if (speed <= 0) {
            EXPECT_TRUE(traffic.empty());
            continue;
        }
        // Without this an empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(traffic.empty());
        for (Obstacle* o : traffic) {
            EXPECT_NEAR(Vector3::Dot(o->transform()->forward(), road->LaneForward()), 1.0f, 1e-3f);
            EXPECT_EQ(o->MyFloor(), road);
            EXPECT_FLOAT_EQ(o->MaxDistance(), 66.0f);
            // The entry's factor scales each vehicle's own speed: one with a speed of 10 would
            // drive at 15.
            EXPECT_FLOAT_EQ(o->CurrentSpeed(), static_cast<float>(o->speed) * 1.5f);
        }
    }
}

TEST_F(BilliardsTraffic, EveryVehicleDrivesWithHeadAndBackLightsInTheEnvironmentsColours) {
    const Environment* look = EnvironmentManager::Instance()->MyEnvironment();
    ASSERT_NE(look, nullptr);
    for (SpawnerType kind : {SpawnerType::Car, SpawnerType::Taxi, SpawnerType::Bus, SpawnerType::Truck}) {
        SCOPED_TRACE(SpawnerTypeName(kind));
        // The vehicle is taken straight from the pool, with no road laid, so its lamps must be lit
        // and coloured by the time PutObject returns.
        Transform* node = ObjectPutter::Instance()->PutObject(kind);
        ASSERT_NE(node, nullptr);
        auto* car = node->gameObject()->GetComponent<BaseCar>();
        ASSERT_NE(car, nullptr);
        int heads = 0, backs = 0;
        for (ObstacleLight* light : car->Lights()) {
            const bool head = light->type == ObstacleLight::LightType::Head;
            (head ? heads : backs)++;
            auto* sr = light->GetComponent<SpriteRenderer>();
            ASSERT_NE(sr, nullptr);
            EXPECT_EQ(sr->color, head ? look->obstacleHeadLightColor : look->obstacleBackLightColor);
            EXPECT_TRUE(light->IsShown());
            // Head lamps at the front of the vehicle, back lamps at its tail.
            EXPECT_EQ(light->transform()->localPosition().z > 0, head);
        }
        EXPECT_EQ(heads, 2);
        EXPECT_EQ(backs, 2);
        // Lanch puts out all the lamps, so the checks that they are shown have to come before it.
        car->Lanch();
        for (ObstacleLight* light : car->Lights()) EXPECT_FALSE(light->IsShown());
    }
}

}  // namespace
}  // namespace diagonal_test
