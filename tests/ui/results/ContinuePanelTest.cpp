/*
 * Crashes a run and follows the offer to continue it: the gauge that counts down, the rewarded
 * video, and the decline that retries the level. The fake ad layer decides whether a video is
 * loaded and answers a request when the test tells it to, so the state between request and answer
 * can be checked. Time is advanced in frames, and a retry takes effect after Reload has run the
 * fade and the new scene's start.
 */
#include "ui/results/ContinuePanel.h"

#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/LevelManager.h"
#include "progress/MoneyManager.h"
#include "progress/ScoreManager.h"
#include "tests/ui/results/ResultsFixture.h"
#include "ui/gauges/ReviveGauge.h"
#include "ui/results/ContinueSystem.h"

using namespace results_test;
using namespace Orvik;

namespace {
class ContinueOffer : public ResultsTest {
  protected:
    ContinuePanel* continuePanel() { return ContinuePanel::Instance(); }
    // A crash, and the half second before the offer comes up.
    void Crash() {
        manager()->GameOver();
        // 0.55 s is 33 frames, so the offer has been up for about 0.05 s when a test goes on.
        Seconds(0.55f);
        ASSERT_TRUE(continuePanel()->IsActive());
    }
    float Fill() { return continuePanel()->GetReviveGauge()->FillAmount(); }
};
}  // namespace

TEST_F(ContinueOffer, WithoutALoadedVideoOnlyTheDeclineShowsAndItRetries) {
    // Capturing starts before the crash so that messages logged while the panel opens are
    // included.
    engine::LogCapture logs;
    ScoreManager::Instance()->Increase(120);
    MoneyManager::Instance()->EarnOnView(26);  // coins picked up before the crash
    Crash();
    EXPECT_FALSE(Shown("ReviveGauge"));
    EXPECT_FALSE(continuePanel()->GetContinueSystem()->IsCounting());
    EXPECT_TRUE(continuePanel()->IsDeclineShown());
    EXPECT_FALSE(logs.Contains("hasn't", engine::LogType::Error));
    EXPECT_TRUE(continuePanel()->GetComponent<engine::Image>()->enabled()) << "the run behind is dimmed";

    const int before = builds;
    TapControl(content::kDeclineButtonName);
    // Read before Reload, which replaces the scene and this panel with it.
    EXPECT_EQ(continuePanel()->FailureType, "Crashed") << "no failure was recorded, so the crash key";
    Reload();
    EXPECT_EQ(builds, before + 1);
    // The score starts again from zero after a failed run, while the best score keeps the 120.
    EXPECT_EQ(ScoreManager::Instance()->CurrentScore(), 0);
    EXPECT_EQ(ScoreManager::Instance()->CurrentBestScore(), 120);
    EXPECT_EQ(MoneyManager::Instance()->CurrentAmount(), 26) << "a failed run's coins are banked";
    EXPECT_EQ(MoneyManager::Instance()->TotalEarnMoney(), 0);
}

TEST_F(ContinueOffer, TheCountDownRunsOnRealTimeAndTheDeclineComesAfterTheFirstSecond) {
    FakeAds::loaded = true;
    Crash();
    // At this scale 0.9 s of real time is 0.045 s of game time, so a count-down on game time would
    // hardly move.
    engine::Time::SetTimeScale(0.05f);  // slow motion must not stretch the count-down
    EXPECT_TRUE(Shown("ReviveGauge"));
    EXPECT_FALSE(continuePanel()->IsDeclineShown());
    Seconds(0.9f);
    // The gauge loses a tenth each real second. With the 0.05 s left over from Crash, 0.95 s have
    // passed and about 0.905 remains.
    EXPECT_NEAR(Fill(), 0.91f, 0.02f);
    EXPECT_FALSE(continuePanel()->IsDeclineShown());
    Seconds(0.2f);
    EXPECT_TRUE(continuePanel()->IsDeclineShown()) << "the ninth second came";
    Seconds(4.0f);
    // About 5.15 s have passed, which leaves roughly 0.485. The next five seconds go past the
    // ten-second end.
    EXPECT_NEAR(Fill(), 0.49f, 0.02f);
    Seconds(5.0f);
    EXPECT_FALSE(Shown("ReviveGauge")) << "the offer went away at the time-out";
    EXPECT_FALSE(continuePanel()->GetContinueSystem()->IsCounting());
    EXPECT_TRUE(continuePanel()->IsDeclineShown());
    // Running out of time must not start a video by itself.
    EXPECT_TRUE(ads()->shown.empty());
}

TEST_F(ContinueOffer, ARevivalIsOfferedOncePerAttempt) {
    FakeAds::loaded = true;
    Crash();
    TapControl(content::kReviveButtonName);
    ASSERT_EQ(ads()->shown, std::vector{RewardedKind::Continue});
    // The count-down stops when the video is asked for, so the offer cannot time out while it
    // plays.
    EXPECT_FALSE(continuePanel()->GetContinueSystem()->IsCounting());
    ads()->WatchedToTheEnd();
    EXPECT_FALSE(continuePanel()->IsActive());
    EXPECT_EQ(manager()->ContinuedCount(), 1);
    EXPECT_FALSE(continuePanel()->CanRevive);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ContinuePanel::ContinueTimeKey, 0), 1);

    // The video is still loaded, so the missing gauge comes from the spent revival and not from
    // the ads.
    Crash();
    EXPECT_FALSE(Shown("ReviveGauge")) << "no second revival in the same attempt";
    EXPECT_TRUE(continuePanel()->IsDeclineShown());

    // A retry is a new attempt.
    TapControl(content::kDeclineButtonName);
    // FakeAds::loaded is static and stays true for the ad object of the new scene, so the offer
    // can return.
    Reload();
    Crash();
    EXPECT_TRUE(Shown("ReviveGauge"));
}

TEST_F(ContinueOffer, AVideoClosedWithoutTheRewardBringsTheDeclineBack) {
    FakeAds::loaded = true;
    Crash();
    TapControl(content::kReviveButtonName);
    ads()->Closed();
    EXPECT_TRUE(continuePanel()->IsActive());
    EXPECT_TRUE(continuePanel()->IsDeclineShown());
    // Without the reward the revival is not spent, and the run has not been continued.
    EXPECT_TRUE(continuePanel()->CanRevive);
    EXPECT_EQ(manager()->ContinuedCount(), 0);
}

TEST_F(ContinueOffer, DecliningAsksForAnInterstitialFromFifteenPercentOfTheCourse) {
    struct Case {
        float progress;
        // 0.14 lies just under the limit and 0.15 exactly on it, which shows that the limit itself
        // counts.
        int interstitials;
    } cases[] = {{0.14f, 0}, {0.15f, 1}, {0.8f, 1}};
    for (const Case& c : cases) {
        LevelManager::Instance()->UpdateProgress(c.progress);
        Crash();
        // Compares against the count just before the tap, so that requests made earlier in the
        // scene do not matter.
        const int before = ads()->interstitials;
        TapControl(content::kDeclineButtonName);
        EXPECT_EQ(ads()->interstitials - before, c.interstitials) << c.progress;
        Reload();
    }
}
