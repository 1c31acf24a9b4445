/*
 * Checks the score's cap, the best score and what outlives a scene or a launch, using ScoreManager
 * without any interface. Load() reads the stored values through Init(), so a test writes them
 * first and replaces the runtime between cases; otherwise the manager of the case before would
 * still be there.
 */
#include <gtest/gtest.h>

#include "progress/ScoreManager.h"
#include "services/storage/IOUtility.h"
#include "tests/progress/ProgressFixture.h"

using namespace Orvik;
using Prefs = HyperCasual::IOUtility::PlayerPrefs;

namespace {

class Score : public testing_support::ProgressTest {
  protected:
    ScoreManager* Load() {
        ScoreManager* score = ScoreManager::Instance();
        score->Init();
        return score;
    }
};

TEST_F(Score, TheScoreNeverLeavesItsRange) {
    struct Case {
        int stored, add, expected;
    } cases[] = {
        {999999998, 5, 999999999},    // one point below the cap
        {999999999, 999, 999999999},  // at the cap
        {2147483647, 0, 999999999},   // an edited store
        {-40, 3, 3},
    };
    for (const Case& c : cases) {
        Prefs::SaveEncryptedInt(ScoreManager::Key, c.stored);
        NewScene();
        ScoreManager* score = Load();
        score->Increase(c.add);
        EXPECT_EQ(score->CurrentScore(), c.expected) << c.stored << " + " << c.add;
        // The additional score is what was asked for, not what fitted under the cap: 999999998 + 5
        // raises the score by 1 but counts 5.
        EXPECT_EQ(score->AdditionalScore(), c.add);
    }
}

TEST_F(Score, RetryStoresABetterRunAsTheBestAndStartsAgainFromZero) {
    struct Case {
        int run, storedBest, bestAfter;
    } cases[] = {{120, 100, 120}, {80, 100, 100}};
    for (const Case& c : cases) {
        Prefs::SaveEncryptedInt(ScoreManager::BestScoreKey, c.storedBest);
        Prefs::SaveEncryptedInt(ScoreManager::Key, 0);
        NewScene();
        ScoreManager* score = Load();
        score->Increase(c.run);
        score->ResetCurrentScore();
        EXPECT_EQ(score->CurrentScore(), 0);
        // Reading after a new launch shows that the reset itself reached the disk; no separate
        // save is called here.
        NewLaunch();
        EXPECT_EQ(Prefs::LoadEncryptedInt(ScoreManager::BestScoreKey, -1), c.bestAfter) << c.run;
        EXPECT_EQ(Prefs::LoadEncryptedInt(ScoreManager::Key, -1), 0) << c.run;
        EXPECT_EQ(Load()->CurrentBestScore(), c.bestAfter) << c.run;
    }
}

TEST_F(Score, AClearedLevelCarriesItsScoreIntoTheNextScene) {
    ScoreManager* score = Load();
    score->Increase(40);
    // Fixes the stored score at 40; the score in memory goes on to 47, which the new launch
    // forgets.
    score->SaveCurrentScore();
    score->Increase(7);  // after the clear; not kept
    NewLaunch();
    score = Load();
    EXPECT_EQ(score->CurrentScore(), 40);
    EXPECT_EQ(score->AdditionalScore(), 0);
    EXPECT_EQ(score->CurrentBestScore(), 0);  // the best is written only by a retry
}

}  // namespace
