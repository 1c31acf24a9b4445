/*
 * Covers three small services between the game and the device: vibration with its switch and
 * flags, the choice of screen format, and the events for suspend, resume, quit and turning the
 * screen. Device behaviour is supplied through the static hooks SetDeviceVibrator and SetClock and
 * through Screen::SetSize. These outlive a test, so one that sets them also clears or restores
 * them before it ends. The vibration tests use the user fixture because the switch is stored and
 * has to survive Relaunch().
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "services/storage/IOUtility.h"
#include "services/user/ApplicationStatusDetector.h"
#include "services/user/ScreenUtility.h"
#include "services/user/VibrationManager.h"
#include "tests/services/user/UserFixture.h"

using HyperCasual::ApplicationStatusDetector;
using HyperCasual::ScreenUtility;
using HyperCasual::Vibration::VibrationManager;

namespace {
class VibrationTest : public testing_support::UserTest {};
}  // namespace

TEST_F(VibrationTest, SwitchedOffNothingVibrates) {
    VibrationManager& v = VibrationManager::Instance();
    int deviceVibrations = 0;
    // The hook holds a reference to a local counter, so it must be cleared before this test
    // returns.
    VibrationManager::SetDeviceVibrator([&] { ++deviceVibrations; });
    EXPECT_TRUE(v.Enable()) << "enabled by default";
    v.SetEnable(false);
    for (int type = 0; type <= 8; ++type) EXPECT_FALSE(v.Vibrate(type)) << type;
    EXPECT_EQ(deviceVibrations, 0);
    // From here the manager is fetched again instead of used through v, so the checks see the one
    // that belongs to the new launch.
    Relaunch();
    EXPECT_FALSE(VibrationManager::Instance().Enable()) << "the switch is remembered";
    VibrationManager::Instance().SetEnable(true);
    EXPECT_TRUE(VibrationManager::Instance().Vibrate(HyperCasual::Vibration::VibrationType::DeviceVibrate));
    // One call in total: none of the nine refused vibrations reached the device.
    EXPECT_EQ(deviceVibrations, 1);
    VibrationManager::SetDeviceVibrator({});
    EXPECT_FALSE(VibrationManager::Instance().IsSupported());
}

TEST_F(VibrationTest, EachTypeFollowsItsFlag) {
    VibrationManager& v = VibrationManager::Instance();
    v.impactLight = false;
    v.notificationSuccess = false;
    v.notificationWarning = false;
    // The index is the type number. Types 4, 5 and 6 still pass with two notification flags off,
    // because the failure flag is still on; clearing that one below turns all three off.
    const bool expected[] = {true, false, true, true, true, true, true, true, false};
    for (int type = 0; type <= 8; ++type) EXPECT_EQ(v.Vibrate(type), expected[type]) << type;
    v.notificationFailure = false;
    for (int type : {4, 5, 6}) EXPECT_FALSE(v.IsSetType(type)) << "no notification flag left";
    EXPECT_TRUE(v.IsSetType(7));
}

TEST(ScreenUtility, FormatFollowsTheLongerSide) {
    // Width comes first, so 540 by 960 is taller than wide. Equal sides are a format of their own
    // and count as neither of the other two.
    EXPECT_EQ(ScreenUtility::GetScreenFormat(540, 960), ScreenUtility::ScreenFormat::Portrait);
    EXPECT_EQ(ScreenUtility::GetScreenFormat(960, 540), ScreenUtility::ScreenFormat::Landscape);
    EXPECT_EQ(ScreenUtility::GetScreenFormat(700, 700), ScreenUtility::ScreenFormat::Square);
}

TEST(ApplicationStatusDetector, OneInstanceReportsSuspendResumeQuitAndTurns) {
    engine::Runtime runtime;
    // Starts upright, so that the later 960 by 540 is a real change of format.
    engine::Screen::SetSize(540, 960);
    double clock = 100;
    // The clock reads the local variable by reference, so assigning to it moves time: suspended at
    // 100 and resumed at 130 gives 30 seconds away.
    ApplicationStatusDetector::SetClock([&] { return clock; });
    ApplicationStatusDetector* detector = ApplicationStatusDetector::Instance();
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(ApplicationStatusDetector::Instance(), detector);
    engine::GameObject* second = engine::GameObject::Create("Another");
    second->AddComponent<ApplicationStatusDetector>();
    // The frame gives the second component the chance to remove itself before the instance is
    // compared again.
    runtime.RunFrames(1);
    EXPECT_EQ(ApplicationStatusDetector::Instance(), detector) << "a second copy removes itself";

    std::vector<std::string> seen;
    detector->OnSuspend += [&] { seen.push_back("suspend"); };
    // The cast drops the decimals, which std::to_string would otherwise print for a double.
    detector->OnResume +=
        [&](double away) { seen.push_back("resume " + std::to_string(static_cast<int>(away))); };
    detector->OnQuit += [&] { seen.push_back("quit"); };
    detector->OnChangeOrientation += [&](ScreenUtility::ScreenFormat f) {
        seen.push_back(f == ScreenUtility::ScreenFormat::Landscape ? "landscape" : "other");
    };
    ApplicationStatusDetector::ReportSuspend();
    clock = 130;
    ApplicationStatusDetector::ReportResume();
    ApplicationStatusDetector::ReportResume();  // no second resume without a suspend
    engine::Screen::SetSize(960, 540);
    // The turn is picked up while frames run, not by SetSize itself. Running two frames also shows
    // that one change gives one event.
    runtime.RunFrames(2);
    ApplicationStatusDetector::ReportQuit();
    EXPECT_EQ(seen, (std::vector<std::string>{"suspend", "resume 30", "landscape", "quit"}));
    ApplicationStatusDetector::SetClock({});
    engine::Screen::SetSize(540, 960);
}
