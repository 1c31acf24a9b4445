/*
 * Drops the player's car into a river's water trigger and follows the result through the car's
 * submerged event, the side's own flag, the water collider and the counted game over. The car is
 * moved by hand and frames are run after each move, because the contact is found while frames run.
 */
#include "engine/physics/Collider.h"
#include "tests/course/traffic/TrafficFixture.h"

namespace traffic_test {
namespace {

using River = TrafficCourse;

TEST_F(River, TheCarThatFallsIntoTheWaterGoesUnderOnceAndTheRunEndsWhileTheWaterLetsItSink) {
    BaseFloor* floor = LayCourseOf(LineType::River);
    auto* river = dynamic_cast<Waterway*>(dynamic_cast<AirSpace*>(floor)->MySide());
    ASSERT_NE(river, nullptr);
    Collider* water = river->waterModel->MyCollider();
    ASSERT_NE(water, nullptr);

    PlayerProvider* car = PutPlayer(floor->EndPos() + Vector3(0, 1, 0));
    int submerged = 0;
    car->onSubmergedAction += [&] { ++submerged; };
    rt.RunFrames(3, 0.02);
    EXPECT_EQ(submerged, 0) << "above the water";

    // The body box is 1 high, so at -2.5 it spans -3 to -2, well inside the water at -3.5 to -1.5;
    // at +1 its underside was 2 units clear of the surface.
    car->transform()->SetPosition(floor->EndPos() + Vector3(0, -2.5f, 0));
    rt.RunFrames(3, 0.02);
    EXPECT_EQ(submerged, 1);
    EXPECT_TRUE(river->IsSubmerged());
    EXPECT_FALSE(water->enabled()) << "the car sinks through";
    EXPECT_EQ(car->MyState(), ActorState::State::Ignore);
    RunSeconds(0.6f);
    EXPECT_EQ(manager->gameOvers, 1);

    // A second fall into the same water does nothing.
    car->Activate();
    car->transform()->SetPosition(floor->EndPos() + Vector3(0, 1, 0));
    rt.RunFrames(3, 0.02);
    car->transform()->SetPosition(floor->EndPos() + Vector3(0, -2.5f, 0));
    rt.RunFrames(3, 0.02);
    // The water collider is still off from the first fall, and it stays off until the side is
    // activated again.
    EXPECT_EQ(submerged, 1);

    // Laid again, the river holds water again.
    river->Deactivate();
    river->Activate();
    EXPECT_TRUE(water->enabled());
    EXPECT_FALSE(river->IsSubmerged());
}

}  // namespace
}  // namespace traffic_test
