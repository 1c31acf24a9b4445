#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
class CameraMath : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
        cam->gameObject()->SetTag("MainCamera");
        cam->fieldOfView = 45;
        cam->transform()->SetPosition({0, 10, -10});
        cam->transform()->SetRotation(Quaternion::Euler(30, 0, 0));
    }
    Runtime rt;
    Camera* cam = nullptr;
};
}  // namespace

TEST_F(CameraMath, PointOnTheAxisLandsInTheMiddleAtItsDistance) {
    Vector3 ahead = cam->transform()->position() + cam->transform()->forward() * 12.0f;
    Vector3 v = cam->WorldToViewportPoint(ahead);
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    EXPECT_NEAR(v.z, 12.0f, 1e-3f);
    Vector3 s = cam->WorldToScreenPoint(ahead);
    EXPECT_NEAR(s.x, 270.0f, 1e-2f);
    EXPECT_NEAR(s.y, 480.0f, 1e-2f);
}

TEST_F(CameraMath, ScreenAndWorldConversionsRoundTrip) {
    for (Vector3 p : {Vector3(3, 0, 5), Vector3(-2, 1, 20), Vector3(0.5f, -1, 2)}) {
        Vector3 s = cam->WorldToScreenPoint(p);
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR((back - p).magnitude(), 0.0f, 1e-3f);
    }
    // Up on screen is up in the world; a point to the right is right of centre.
    EXPECT_GT(cam->WorldToViewportPoint({2, 0, 10}).x, 0.5f);
    EXPECT_GT(cam->WorldToViewportPoint({0, 3, 10}).y, cam->WorldToViewportPoint({0, 0, 10}).y);
    // The top edge of the view is half the vertical field of view above the axis.
    Ray top = cam->ViewportPointToRay({0.5f, 1.0f, 0});
    EXPECT_NEAR(Vector3::Angle(top.direction, cam->transform()->forward()), 22.5f, 1e-2f);
    EXPECT_EQ(Camera::main(), cam);
}
