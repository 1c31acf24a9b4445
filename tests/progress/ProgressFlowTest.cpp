/*
 * Plays whole runs through the game scene's managers and checks what the coin account, the stored
 * score and the stage log hold afterwards. Start() registers and loads the scene and steps one
 * frame, so a value the scene has to read must be in the preferences before it. A retry has taken
 * full effect only after Reload(). The accessors ask Instance() at each call, so after a reload
 * they answer the new scene's managers; a pointer kept from before would not.
 */
#include <gtest/gtest.h>

#include "content/ui/GameCanvas.h"
#include "content/ui/ProgressWidgets.h"
#include "framework/game/ThisGameManager.h"
#include "progress/LevelManager.h"
#include "progress/MoneyManager.h"
#include "progress/ScoreManager.h"
#include "progress/ScoreObserver.h"
#include "services/storage/IOUtility.h"
#include "services/user/StageScoreManager.h"
#include "services/user/UserDataManager.h"
#include "tests/progress/ProgressFixture.h"
#include "ui/texts/CurrentCoinText.h"

using namespace engine;
using namespace Orvik;
using Prefs = HyperCasual::IOUtility::PlayerPrefs;

namespace {
constexpr double kFrame = 1.0 / 60.0;
// Leaving a run fades to black over 0.2 s before the scene reloads; then the new scene's first frame.
constexpr int kReloadFrames = 15;

// The game scene's interface and flow, as the game scene lays them out.
class ProgressFlow : public testing_support::ProgressTest {
  protected:
    void Start() {
        SceneManager::RegisterScene("Game", [] {
            GameObject* canvas = content::BuildGameCanvas();
            content::RegisterScoreTemplates();
            GameObject::Create("GameManager")->AddComponent<ThisGameManager>();
            content::BindCoinTexts(canvas);
        });
        rt->scenes().LoadNow("Game");
        rt->Step(kFrame);
    }
    // Fifteen frames at 60 per second are 0.25 s: twelve for the 0.2 s fade and three to spare for
    // the load and the first frame.
    void Reload() { rt->RunFrames(kReloadFrames); }
    ThisGameManager* manager() { return ThisGameManager::Instance(); }
    ScoreManager* score() { return ScoreManager::Instance(); }
    MoneyManager* money() { return MoneyManager::Instance(); }
    // Reads the banked balance from the user profile rather than from MoneyManager, which tells
    // banked coins from coins merely earned in the run.
    int64_t Account() {
        return HyperCasual::User::UserDataManager::Instance().GetVirtualCoin(MoneyManager::Key).current;
    }
};

TEST_F(ProgressFlow, RetryKeepsRunCoinsAndClearsScore) {
    Prefs::SaveEncryptedInt(ScoreManager::BestScoreKey, 100);
    Start();
    manager()->StartGame();
    money()->EarnOnView(20);
    score()->Increase(120);
    manager()->GameOver();
    manager()->Retry();
    Reload();
    EXPECT_EQ(Account(), 20);
    EXPECT_EQ(money()->CurrentAmount(), 20);
    EXPECT_EQ(money()->TotalEarnMoney(), 0);
    EXPECT_EQ(score()->CurrentScore(), 0);
    EXPECT_EQ(score()->CurrentBestScore(), 120);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::LoadEncryptedInt(ScoreManager::Key, -1), 0);
}

TEST_F(ProgressFlow, PreparingARunForgetsCoinsThatWereNeverBanked) {
    Start();
    // Without the reset in PrepareGame(), the retry below would bank these 22 coins and the
    // account would not be 0.
    money()->EarnOnView(22);
    manager()->PrepareGame();
    EXPECT_EQ(money()->TotalEarnMoney(), 0);
    manager()->Retry();
    Reload();
    EXPECT_EQ(Account(), 0);
}

TEST_F(ProgressFlow, LevelClearReportsLevelScoreAndContinuesToTheStageLog) {
    // The stored level is also the stage ID under which the log files the clear.
    Prefs::SaveEncryptedInt(LevelManager::Key, 3);
    Start();
    auto& log = HyperCasual::StageScore::StageScoreManager::Default();
    manager()->StartGame();
    score()->Increase(57);
    manager()->Continue();
    manager()->Continue();
    manager()->LevelClear();
    HyperCasual::StageScore::ScoreSet set = log.GetScoreSet(3);
    EXPECT_EQ(set.clearCount, 1);
    EXPECT_EQ(set.lastScore, 57);
    EXPECT_EQ(set.lastContinueCount, 2);
    EXPECT_EQ(log.LastClearStageID(), 3);
    // The count belongs to the run it was taken in.
    manager()->LevelClear();
    // The second clear had no continues: the last count falls from 2 to 0, while the total stays
    // at 2 + 0 = 2.
    EXPECT_EQ(log.GetScoreSet(3).lastContinueCount, 0);
    EXPECT_EQ(log.GetScoreSet(3).totalContinueCount, 2);
}

TEST_F(ProgressFlow, TheInRunPanelShowsTheStoredScoreAndTheLiveCoinBalance) {
    Prefs::SaveEncryptedInt(ScoreManager::Key, 300);
    Start();
    auto* observer = dynamic_cast<ScoreObserver*>(score()->scoreObserver.get());
    ASSERT_NE(observer, nullptr);
    EXPECT_EQ(observer->scoreText->CurrentText(), "300");
    EXPECT_TRUE(observer->scoreText->gameObject()->activeInHierarchy()) << "the in-run panel is up";
    CurrentCoinText* coins = GameObject::FindObjectOfType<CurrentCoinText>();
    ASSERT_NE(coins, nullptr);
    money()->EarnOnView(2);
    // No frame is stepped after earning, so the text has to follow the balance at once.
    EXPECT_EQ(coins->CurrentText(), "2");
}

}  // namespace
