/*
 * Tests the zoom and shake actions that the provider plays on the camera. Zooms are timed in real
 * seconds and shakes in game time, so two of the tests slow the time scale to tell them apart.
 * Each test builds the scene first and then counts frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include "camera/Shake.h"
#include "camera/TimeController.h"
#include "camera/ZoomIn.h"
#include "camera/ZoomOut.h"
#include "tests/camera/CameraFixture.h"

using namespace engine;
using namespace Orvik;
using camera_testing::CameraTest;

namespace {
using CameraActions = CameraTest;
}

TEST_F(CameraActions, AZoomRunsOnRealTimeWhateverTheSlowMotion) {
    BuildScene(0);
    TimeController::Instance()->UpdateTimeScale(0.05f);
    provider->PlayAction(CameraFunctionType::ZOOM_IN, {0.25f, 50.0f});
    Step(7);  // about half of the 0.25 real seconds
    // Seven frames are 0.117 s, or 47% of the zoom; an even run from 45 to 50 would stand at about
    // 47.3.
    EXPECT_NEAR(cam->fieldOfView, 47.5f, 0.5f);
    // A zoom to the size the camera has right now leaves the running one alone.
    provider->PlayAction(CameraFunctionType::ZOOM_IN, {0.25f, cam->fieldOfView});
    // Sixteen frames in all make 0.267 s, just past the end of the first zoom. Had the second call
    // replaced it, the view would have stayed near 47.5.
    Step(9);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 50.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);

    provider->StopAction(CameraFunctionType::ZOOM_IN);
    provider->PlayAction(CameraFunctionType::ZOOM_OUT, {0.3f, 45.0f});
    // Nineteen frames are 0.317 s, enough for the 0.3 s zoom.
    Step(19);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 45.0f);
    EXPECT_NE(cameraObject->GetComponent<ZoomIn>(), nullptr);
    EXPECT_NE(cameraObject->GetComponent<ZoomOut>(), nullptr);
}

TEST_F(CameraActions, AShakeJoltsTheCameraOnGameTimeAndLeavesItOnItsTrack) {
    BuildScene(0);
    Step(120);  // the camera has settled behind the standing car
    const Vector3 track = CameraPos();
    TimeController::Instance()->UpdateTimeScale(0.5f);
    provider->PlayAction(CameraFunctionType::SHAKE, {1.0f, 0.2f});
    Step();
    const float jolt = (CameraPos() - track).magnitude();
    EXPECT_GT(jolt, 0.5f);
    // The first parameter, 1.0, is the furthest the shake may move the camera; the small extra
    // allows for rounding.
    EXPECT_LE(jolt, 1.0f + 1e-4f);
    // 0.2 s of game time at half speed lasts 0.4 s: still shaking after 0.3 s.
    Step(17);
    EXPECT_TRUE(cameraObject->GetComponent<Shake>()->IsShaking());
    // With the 18 frames before, this makes 0.8 s of real time and 0.4 s of game time, twice the
    // length of the shake.
    Step(30);
    EXPECT_FALSE(cameraObject->GetComponent<Shake>()->IsShaking());
    // The follow needs another second to bring the camera back to its track, hence a tolerance and
    // not equality.
    Step(60);
    EXPECT_NEAR((CameraPos() - track).magnitude(), 0, 1e-3f);
}

TEST_F(CameraActions, AShakeOfAStillCameraPutsItBackExactly) {
    BuildScene(0);
    // With the follow off only the shake moves the camera, so the place afterwards can be compared
    // exactly. The 30 frames in all are 0.5 s, against a shake of 0.3 s.
    tracker->playTracking = false;
    const Vector3 still = CameraPos();
    provider->PlayAction(CameraFunctionType::SHAKE, {0.6f, 0.3f});
    Step(10);
    EXPECT_NE(CameraPos(), still);
    Step(20);
    EXPECT_EQ(CameraPos(), still);
}

TEST_F(CameraActions, WrongParametersAndUnknownKindsAreReportedAndIgnored) {
    BuildScene(0);
    const Vector3 still = CameraPos();
    LogCapture log;
    // A shake needs two values, size and duration. One alone is logged as an error and starts
    // nothing, although the Shake component is there to be asked.
    provider->PlayAction(CameraFunctionType::SHAKE, {1.0f});
    Step(3);
    EXPECT_TRUE(log.Contains("error. wrong the amount of this parameter", LogType::Error));
    EXPECT_FALSE(cameraObject->GetComponent<Shake>()->IsShaking());
    EXPECT_EQ(CameraPos(), still);

    provider->PlayAction(static_cast<CameraFunctionType>(7), {1.0f, 1.0f});
    EXPECT_TRUE(log.Contains("error. camera hasn't 7 function.", LogType::Error));
    EXPECT_EQ(provider->Action()->GetFunction(static_cast<CameraFunctionType>(7)), nullptr);
}
