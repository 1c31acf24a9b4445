/*
 * Steps a path by speed and time and checks the position along its legs, the stop at the end and a
 * restart.
 */
#include <gtest/gtest.h>

#include "player/movement/WayPointMover.h"

namespace {

using engine::Vector3;
using Orvik::WayPointMover;

TEST(WayPointMover, FollowsEachLegAtTheGivenSpeedAndStopsAtTheLastPoint) {
    WayPointMover path;
    path.Init({{0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
    EXPECT_EQ(path.CurrentPoint(), Vector3(0, 0, 10));
    Vector3 p;
    for (int i = 0; i < 50; ++i) p = path.GetNextPoint(5, 0.02f);  // 1 s at 5 units per second
    EXPECT_NEAR(p.z, 15, 1e-3f);
    for (int i = 0; i < 50; ++i) p = path.GetNextPoint(5, 0.02f);
    EXPECT_NEAR(p.z, 20, 1e-3f);
    // These steps could cover 40 units with only 10 left, so the path has to stop at its last
    // point.
    for (int i = 0; i < 400; ++i) p = path.GetNextPoint(5, 0.02f);
    EXPECT_EQ(p, Vector3(0, 0, 30));
    EXPECT_TRUE(path.IsFinished());
    // Started again, it forgets the old path.
    path.Init({{1, 0, 1}, {2, 0, 2}});
    // The count leaves out the start and the point being approached.
    EXPECT_EQ(path.RemainingCount(), 0);
    EXPECT_EQ(path.NextPoint(), Vector3(2, 0, 2));
}

}  // namespace
