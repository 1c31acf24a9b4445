/*
 * Drives the player's car through simulated frames and checks its speed, braking, scoring, floor
 * hand-overs, jumps and the run-out after the goal. Each test calls PrepareAndActivate() first;
 * Hold() and Release() then stand for the finger, and RunSeconds() or rt->RunFrames() advances the
 * simulation. Tests that change the course or the level do so before activation. Waiting times and
 * top speeds are mostly taken from the mover's own tuning fields, so many checks follow a change
 * of tuning.
 */
#include "tests/player/PlayerFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"

namespace player_test {

TEST_F(PlayerTest, HoldingDrivesForwardAndRampsTowardTopSpeed) {
    PrepareAndActivate();
    ASSERT_NE(mover->CurrentFloor(), nullptr) << "the car stands on a floor at activation";
    const float startZ = player->MyWorldPos().z;
    const float top = static_cast<float>(mover->baseMaxSpeed);
    Hold();
    RunSeconds(0.3f);
    const float early = mover->CurrentSpeed();
    EXPECT_GT(early, 0.6f * top) << "the push is eager in its first 0.3 s";
    EXPECT_LT(early, top);
    // With the 0.3 s already run, this goes past the end of the push, so the speed has to equal
    // the curve's value at 1 times the top speed.
    RunSeconds(mover->pushInfo.duration);
    EXPECT_FLOAT_EQ(mover->CurrentSpeed(), top * mover->pushInfo.animeCurve.Evaluate(1));
    EXPECT_FLOAT_EQ(player->CurrentSpeedRate(), 1.0f);
    // Taken only after the ramp has ended, so the next second is driven at constant speed.
    const float z = player->MyWorldPos().z;
    RunSeconds(1.0f);
    EXPECT_NEAR(player->MyWorldPos().z - z, top, 0.5f) << "a second at top speed covers about top units";
    EXPECT_GT(z, startZ);
    EXPECT_NEAR(player->MyWorldPos().x, 0, 0.05f) << "a straight course keeps the car in its lane";
}

TEST_F(PlayerTest, ReleasingBrakesToAStopAndSaysSoOnce) {
    PrepareAndActivate();
    std::vector<float> brakes;
    std::vector<bool> endBrakes;
    player->onBrakeAction += [&](float rate) { brakes.push_back(rate); };
    player->onEndBrakeAction += [&](bool isMove) { endBrakes.push_back(isMove); };
    Hold();
    RunSeconds(1.0f);
    // Reports raised during the press are dropped, so the comparison below covers only what
    // follows the release.
    endBrakes.clear();
    Release();
    ASSERT_EQ(brakes.size(), 1u);
    EXPECT_FLOAT_EQ(brakes[0], 1.0f) << "released at top speed";
    RunSeconds(0.3f);
    EXPECT_GT(mover->CurrentSpeed(), 0) << "braking is readable, not instant";
    EXPECT_TRUE(mover->IsBraking());
    RunSeconds(mover->stopInfo.duration);
    EXPECT_EQ(mover->CurrentSpeed(), 0.0f);
    EXPECT_FALSE(mover->IsBraking());
    // Comparing whole vectors checks count and value together: one report, with isMove false.
    EXPECT_EQ(endBrakes, std::vector<bool>{false}) << "came to rest";
    const float z = player->MyWorldPos().z;
    RunSeconds(0.5f);
    EXPECT_NEAR(player->MyWorldPos().z, z, 0.01f) << "a stopped car stays put";
}

TEST_F(PlayerTest, ATapWhileRollingContinuesFromTheCurrentSpeed) {
    PrepareAndActivate();
    Hold();
    RunSeconds(1.0f);
    Release();
    RunSeconds(0.2f);
    const float rolling = mover->CurrentSpeed();
    ASSERT_GT(rolling, 0);
    Hold();
    // A single step of 0.02 s is enough: a push that began again from 0 would show as a sudden
    // drop here.
    rt->RunFrames(1, 0.02);
    EXPECT_GE(mover->CurrentSpeed(), rolling - 0.01f) << "the push starts from the rolling speed, not from 0";
}

TEST_F(PlayerTest, DistanceScoresLevelPlusOneEveryTwoUnitsCappedAt999) {
    struct Case {
        int level;
        int points;
    };
    for (const Case c : {Case{0, 1}, Case{4, 5}, Case{2000, 999}}) {
        SCOPED_TRACE(c.level);
        NewScene();
        BuildScene();
        LevelManager::Instance()->PreviewLevel(c.level);
        // The score is compared as a difference, so points from an earlier case do not count.
        const int before = ScoreManager::Instance()->CurrentScore();
        PrepareAndActivate();
        Hold();
        RunSeconds(1.0f);
        Release();
        // At rest, so the last step looked at the final position.
        RunSeconds(1.0f);
        // Only whole pairs of units score. Stopping at z 9.7 gives 9, then 9 / 2 = 4 steps, which
        // at level 4 is 5 * 4 = 20 points.
        const int z = static_cast<int>(std::trunc(player->MyWorldPos().z));
        // Without this, a car that barely moved would pass with 0 points against 0 expected.
        ASSERT_GE(z, 8);
        EXPECT_EQ(ScoreManager::Instance()->CurrentScore() - before, c.points * (z / 2));
    }
}

TEST_F(PlayerTest, EachHandOverAsksForOneMoreFloorAndReportsProgress) {
    PrepareAndActivate();
    BaseFloor* first = mover->CurrentFloor();
    ASSERT_NE(first, nullptr);
    Hold();
    RunSeconds(2.5f);
    BaseFloor* now = mover->CurrentFloor();
    // Floor ids rise by one along the course, so their difference is the number of hand-overs.
    // Starting on id 3, two hand-overs report 4 and then 5.
    const int handOvers = now->FloorId() - first->FloorId();
    EXPECT_GE(handOvers, 4);
    EXPECT_EQ(stage->nextFloors, handOvers);
    ASSERT_EQ(static_cast<int>(stage->progress.size()), handOvers);
    for (int i = 0; i < handOvers; ++i)
        EXPECT_EQ(stage->progress[static_cast<size_t>(i)], first->FloorId() + i + 1);
    EXPECT_TRUE(first->IsPassed());
    // One hand-over per floor driven across (the hand-over comes a little late by design).
    const float driven = player->MyWorldPos().z - first->transform()->position().z;
    // A floor is 4 units long. After 22 units the quotient is 5.5, so 4 to 7 hand-overs pass.
    EXPECT_NEAR(static_cast<float>(handOvers), driven / 4.0f, 1.5f);
}

TEST_F(PlayerTest, AfterTheGoalTheCarDrivesOnWithTheFingerUpAndParksAtTheEndOfTheRunOut) {
    // The run-out as the builder lays it: floors numbered -10 after the goal, then the end of the course.
    for (size_t i = 5; i <= 14; ++i) floors[i]->SetFloorId(-10);
    // A floor with no next floor is what ends the course, so the car has to park around here.
    floors[14]->SetNextFloor(nullptr);
    PrepareAndActivate();
    Hold();
    RunSeconds(0.5f);
    // The finger goes up before the goal, so OnGoal() has to cancel a brake that has already
    // begun.
    Release();
    player->OnGoal();
    EXPECT_EQ(player->MyState(), ActorState::State::Goal);
    EXPECT_FALSE(mover->IsBraking());
    const float z = player->MyWorldPos().z;
    RunSeconds(1.0f);
    EXPECT_GT(player->MyWorldPos().z - z, 4.0f);
    EXPECT_GT(mover->CurrentSpeed(), 0.9f * static_cast<float>(mover->baseMaxSpeed));
    RunSeconds(4.0f);
    EXPECT_EQ(player->MyState(), ActorState::State::Ignore) << "parked and inert at the end of the course";
    // The tolerance is a little over the length of one floor.
    EXPECT_NEAR(player->MyWorldPos().z, floors[14]->transform()->position().z, 4.5f);
    const float parked = player->MyWorldPos().z;
    RunSeconds(0.5f);
    EXPECT_NEAR(player->MyWorldPos().z, parked, 0.05f);
}

}  // namespace player_test

namespace player_test {

TEST_F(PlayerTest, LosingTheGroundForLessThanTheTakeOffDelayIsNoJump) {
    PrepareAndActivate();
    Release();  // standing on the middle of its floor
    rt->RunFrames(20, 0.02);
    int jumps = 0, landings = 0;
    player->onJumpAction += [&] { ++jumps; };
    player->onLandAction += [&] { ++landings; };
    auto setRoad = [&](bool on) {
        for (size_t i = 2; i <= 4; ++i) floors[i]->gameObject()->SetActive(on);
    };
    setRoad(false);
    // Too short for a take-off. The 30 frames after the road returns give a late jump or landing
    // time to show up.
    rt->RunFrames(4, 0.02);  // 0.08 s
    setRoad(true);
    rt->RunFrames(30, 0.02);
    EXPECT_EQ(jumps, 0);
    EXPECT_EQ(landings, 0);
    EXPECT_FALSE(player->IsAir);

    setRoad(false);
    // Long enough for exactly one jump. With the first half, this places the take-off delay
    // between 0.08 s and 0.3 s.
    rt->RunFrames(15, 0.02);  // 0.3 s
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(player->IsAir);
}

// A hill after the start: two floors up, two level, two down, level again.
class HillTest : public PlayerTest {
  protected:
    // Degrees by floor index, where a negative slope climbs.
    int SlopeOf(int i) const override {
        if (i == 6 || i == 7) return -12;
        if (i == 10 || i == 11) return 12;
        return 0;
    }
};

TEST_F(HillTest, HoldingRidesOverTheHillOnTheRoad) {
    PrepareAndActivate();
    Hold();
    float highest = -1, deepest = 0;
    for (int step = 0; step < 250; ++step) {  // 5 s: well past the far foot of the hill
        rt->RunFrames(1, 0.02);
        const Vector3 p = player->MyWorldPos();
        RaycastHit road;
        // The ray runs from 2 units above the car to 2 below it, so the road is still found when
        // the car has sunk a little. The mask limits it to the Floor layer.
        ASSERT_TRUE(
            Physics::Raycast(p + Vector3::up() * 2, Vector3::down(), road, 4, LayerMask::GetMask({"Floor"})))
            << "off the road at z " << p.z;
        highest = std::max(highest, p.y);
        deepest = std::min(deepest, p.y - road.point.y);
    }
    // Two floors of 4 units at 12 degrees rise 8 * sin(12°), about 1.66 units.
    const float top = 2 * 4 * std::sin(12 * Mathf::Deg2Rad);
    EXPECT_NEAR(highest, top, 0.1f) << "the car climbs to the hill's top";
    EXPECT_GT(deepest, -0.03f) << "the car never sinks into the road";
    // Height 0 also holds before the hill, so the car has to be shown beyond it first.
    EXPECT_GT(player->MyWorldPos().z, floors[12]->transform()->position().z);
    EXPECT_NEAR(player->MyWorldPos().y, 0, 0.05f) << "and is back down on the level road beyond";
    EXPECT_EQ(game->gameOvers, 0);
}

TEST_F(PlayerTest, ThePowerUpCruiseEndsWithThePowerUp) {
    PrepareAndActivate();
    player->PowerUp();
    Hold();
    RunSeconds(1.0f);
    ASSERT_TRUE(mover->IsMaxSpeed()) << "past 0.9 of the top speed in power-up mode";
    player->BecomeNormal();
    // Asked right after BecomeNormal() with no frames run in between, so the answer has to change
    // with the mode and not wait for the car to slow down.
    EXPECT_FALSE(mover->IsMaxSpeed());
}

}  // namespace player_test
