/*
 * Tests the routine that moves a map object after a target. SetUp gives the tracker its target,
 * mode and offset, StartTrack hands it the object, and the frames run afterwards do the moving.
 */
#include <gtest/gtest.h>

#include "camera/TargetTrackerCorutine.h"
#include "engine/core/Engine.h"
#include "framework/core/MapObject.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60.0;

class Flyer : public Orvik::MapObject {};

class TrackerRoutine : public ::testing::Test {
  protected:
    void SetUp() override {
        target = GameObject::Create("Car");
        target->transform()->SetPosition({0, 0, 10});
        flyer = GameObject::Create("Coin")->AddComponent<Flyer>();
        tracker.UpdateTarget(target->transform());
        tracker.UpdateTrackType(TargetTrackerCorutine::TrackType::DiffSync);
        // An offset from the target: with the car at z 10, the object should arrive at (0, 0.5,
        // 10).
        tracker.UpdateBasePos({0, 0.5f, 0});
        tracker.UpdateIsSyncDirection(false);
    }
    // Declared ahead of the tracker, so the tracker is destroyed first, while the runtime still
    // exists.
    Runtime rt;
    GameObject* target = nullptr;
    Flyer* flyer = nullptr;
    TargetTrackerCorutine tracker;
};
}  // namespace

TEST_F(TrackerRoutine, APlacedObjectFliesAfterItsTargetAndRetiresWhenTheTargetGoes) {
    tracker.StartTrack(flyer);
    rt.RunFrames(60, kFrame);
    EXPECT_LT(Vector3::Distance(flyer->transform()->position(), Vector3(0, 0.5f, 10)), 1e-3f);
    EXPECT_TRUE(tracker.IsTracking());
    // Losing the target ends the tracking and switches the object off too, whereas StopTrack
    // leaves it active.
    target->SetActive(false);
    rt.RunFrames(2, kFrame);
    EXPECT_FALSE(flyer->gameObject()->activeSelf());
    EXPECT_FALSE(tracker.IsTracking());
}

TEST_F(TrackerRoutine, StoppingLeavesTheObjectWhereItIs) {
    tracker.StartTrack(flyer);
    rt.RunFrames(3, kFrame);
    tracker.StopTrack();
    // Noted after the stop and compared exactly half a second later, so even a slight further
    // movement would show.
    const Vector3 at = flyer->transform()->position();
    rt.RunFrames(30, kFrame);
    EXPECT_EQ(flyer->transform()->position(), at);
    EXPECT_TRUE(flyer->gameObject()->activeSelf());
}
