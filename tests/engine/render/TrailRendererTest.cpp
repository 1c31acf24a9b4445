#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/DynamicGeometry.h"

namespace {

using namespace engine;

class Trails : public ::testing::Test {
  protected:
    void SetUp() override {
        car_ = GameObject::Create("tyre");
        trail_ = car_->AddComponent<TrailRenderer>();
        trail_->time = 1.0f;
        trail_->minVertexDistance = 0.1f;
        trail_->startWidth = 0.2f;
        trail_->endWidth = 0.0f;
    }
    // Drives along +z at `speed` units per second.
    void Drive(float seconds, float speed) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            car_->transform()->Translate({0, 0, speed / 60.0f}, Space::World);
            runtime_.Step(1.0 / 60);
        }
    }
    Runtime runtime_;
    GameObject* car_ = nullptr;
    TrailRenderer* trail_ = nullptr;
};

TEST_F(Trails, LaysPointsAsItMovesAndForgetsThemAfterItsTime) {
    Drive(0.5f, 9.0f);  // 0.15 units a frame: a point every frame
    EXPECT_GE(trail_->positionCount(), 29);
    Drive(2.0f, 0.0f);  // standing still: no new points, the old ones fade out
    EXPECT_EQ(trail_->positionCount(), 0);
}

TEST_F(Trails, StandingStillLaysNoPoints) {
    Drive(0.5f, 0.0f);
    EXPECT_EQ(trail_->positionCount(), 1);
}

TEST_F(Trails, DisabledTrailLaysNothingAndClearStartsAfresh) {
    Drive(0.3f, 6.0f);
    trail_->SetEnabled(false);
    const int before = trail_->positionCount();
    Drive(0.3f, 6.0f);
    EXPECT_EQ(trail_->positionCount(), before);
    trail_->Clear();
    trail_->SetEnabled(true);
    Drive(0.05f, 6.0f);
    ASSERT_GE(trail_->positionCount(), 1);
    EXPECT_GT(trail_->GetPosition(0).z, 3.0f);  // from where the car is now
}

TEST_F(Trails, RibbonIsAsWideAsItsWidthAtTheHeadAndNarrowsToTheTail) {
    trail_->alignment = LineAlignment::TransformZ;
    car_->transform()->SetEulerAngles({-90, 0, 0});  // z up: the ribbon lies on the road
    Drive(0.5f, 6.0f);
    DynamicGeometry geometry;
    CameraFacing camera;
    trail_->BuildGeometry(camera, geometry);
    ASSERT_EQ(geometry.pieces().size(), 1u);
    const auto& v = geometry.vertices();
    ASSERT_GE(v.size(), 4u);
    // The first pair is the head: 0.2 wide, across x, flat on the road.
    EXPECT_NEAR(std::fabs(v[0].position.x - v[1].position.x), 0.2f, 1e-3f);
    EXPECT_NEAR(v[0].position.y, v[1].position.y, 1e-4f);
    const auto &tail0 = v[v.size() - 2], &tail1 = v[v.size() - 1];
    // The oldest point is half of the trail's time old: half way from 0.2 to 0.
    EXPECT_NEAR(std::fabs(tail0.position.x - tail1.position.x), 0.1f, 0.01f);
}

TEST_F(Trails, LongTrailKeepsItsNewestPointsWithinTheLimit) {
    trail_->time = 100.0f;
    trail_->maxPoints = 16;
    Drive(1.0f, 9.0f);
    EXPECT_EQ(trail_->positionCount(), 16);
    EXPECT_GT(trail_->GetPosition(0).z, 6.5f);  // the newest 16 of 60
}

}  // namespace
