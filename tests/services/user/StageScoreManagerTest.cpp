/*
 * Plays stages through StageScoreManager and checks the counts, best scores, storage names and
 * what is still there after a relaunch. StartStage, Success and Fail update one ScoreSet for each
 * stage, which is kept as JSON in a key-value store, while UserDataManager gathers the totals over
 * all stages. A flag in the set links a start to the result that follows it, so a run counts as
 * one play with or without a start.
 */
#include "services/user/StageScoreManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "services/storage/KeyValueStore.h"
#include "services/storage/KeyValueStoreRepository.h"
#include "services/storage/ObjectStorage.h"
#include "services/user/StageScoreManagers.h"
#include "services/user/UserDataManager.h"
#include "tests/services/user/UserFixture.h"

using HyperCasual::StageScore::ScoreSet;
using HyperCasual::StageScore::StageScoreManager;
using HyperCasual::Storage::KeyValueStore;
using HyperCasual::Storage::ObjectStorage;
using HyperCasual::User::UserDataManager;

namespace {
class StageLogTest : public testing_support::UserTest {};
}  // namespace

TEST_F(StageLogTest, PlaysAreCountedOncePerRunWhateverTheCallsWere) {
    StageScoreManager& log = StageScoreManager::Default();
    // StartStage counts the play and raises the flag. The result that follows sees the flag,
    // lowers it and adds no second play. Stages 2 and 4 have no start, so their result counts the
    // play itself.
    log.StartStage(1);
    log.Success(1, 100, 0);
    log.Success(2, 80, 0);  // cleared without a start
    log.StartStage(3);
    log.Fail(3);
    log.Fail(4);  // failed without a start
    const struct {
        int stage;
        int plays;
        int clears;
    } cases[] = {{1, 1, 1}, {2, 1, 1}, {3, 1, 0}, {4, 1, 0}};
    for (const auto& c : cases) {
        const ScoreSet s = log.GetScoreSet(c.stage);
        EXPECT_EQ(s.playCount, c.plays) << c.stage;
        EXPECT_EQ(s.clearCount, c.clears) << c.stage;
        EXPECT_FALSE(s.isStartStageCalled) << c.stage;
    }
    // Two clears and two fails make 4; starts add nothing here.
    EXPECT_EQ(UserDataManager::Instance().GetTotalGames(), 4) << "each fail and clear is a game";
}

TEST_F(StageLogTest, ClearsKeepTotalsAndTheBestScore) {
    StageScoreManager& log = StageScoreManager::Default();
    // This clear has no start but still counts as a play, which is why playCount below is 3 after
    // only two StartStage calls.
    EXPECT_FALSE(log.Success(7, 300, 1)) << "a first clear is not a new best";
    log.StartStage(7);
    EXPECT_FALSE(log.Success(7, 200, 0));
    log.StartStage(7);
    // 450 beats the best so far, 300, while the 200 before it did not.
    EXPECT_TRUE(log.Success(7, 450, 2));
    const ScoreSet s = log.GetScoreSet(7);
    EXPECT_EQ(s.playCount, 3);
    EXPECT_EQ(s.clearCount, 3);
    EXPECT_EQ(s.bestScore, 450);
    EXPECT_EQ(s.lastScore, 450);
    // 300 + 200 + 450 = 950 over three clears. The continues add up the same way: 1 + 0 + 2 = 3.
    EXPECT_EQ(s.totalScore, 950);
    EXPECT_EQ(s.lastContinueCount, 2);
    EXPECT_EQ(s.totalContinueCount, 3);
    EXPECT_DOUBLE_EQ(s.AverageScore(), 950.0 / 3);
    EXPECT_EQ(log.GetBestScore(7, -1), 450);
    EXPECT_EQ(log.GetBestScore(8, -1), -1);
    EXPECT_EQ(UserDataManager::Instance().GetTotalContinues(), 3);

    // Here the smaller score wins: 45 replaces 60, and 50 is then no improvement.
    auto lower = HyperCasual::StageScore::StageScoreManagers::CreateLowerIsBetter("Time");
    lower->Success(1, 60, 0);
    EXPECT_TRUE(lower->Success(1, 45, 0));
    EXPECT_FALSE(lower->Success(1, 50, 0));
    EXPECT_EQ(lower->GetBestScore(1, 0), 45);
}

TEST_F(StageLogTest, SetsLiveInStoresOfAHundredStagesNamedAfterTheLog) {
    StageScoreManager& log = StageScoreManager::Default();
    // The number is the stage rounded down to a hundred, so 0 to 99 share one store and 150
    // belongs to the one for 100 to 199.
    EXPECT_EQ(log.ScoreStoreName(0), "Normal.Normal.Til0");
    EXPECT_EQ(log.ScoreStoreName(99), "Normal.Normal.Til0");
    EXPECT_EQ(log.ScoreStoreName(150), "Normal.Normal.Til100");
    EXPECT_EQ(log.StageName(150), "Normal:000150");
    log.StartStage(150);
    // The file is there right after StartStage, without a separate save call.
    EXPECT_TRUE(std::filesystem::exists(data / "ObjectStorage/Normal.Normal.Til100"));
    KeyValueStore& store = KeyValueStore::Repo().Get("Normal.Normal.Til100");
    // The key is the plain stage number, unlike StageName, which pads it to six digits.
    ASSERT_TRUE(store.HasKey("150"));
    // Compares the whole text, so renaming, adding or reordering a field changes the stored form
    // and fails here.
    EXPECT_EQ(store.GetString("150"),
              R"({"playCount":1,"clearCount":0,"lastScore":0,"lastContinueCount":0,"totalScore":0,)"
              R"("totalContinueCount":0,"bestScore":0,"isStartStageCalled":true})");
}

TEST_F(StageLogTest, MetadataAndSetsSurviveARelaunch) {
    {
        StageScoreManager& log = StageScoreManager::Default();
        // -1 stands for no stage yet; 0 can't, because it is a valid stage that is cleared just
        // below.
        EXPECT_EQ(log.LastPlayStageID(), -1);
        EXPECT_EQ(log.MaxClearStageID(), -1);
        log.Success(0, 10, 0);
        log.Success(12, 10, 0);
        // Clearing 5 after 12 separates the two records: the last clear becomes 5 while the
        // highest stays 12. The failed stage 20 changes only the last one played.
        log.Success(5, 10, 0);
        log.StartStage(20);
        log.Fail(20);
        log.SaveStageData(12, "checkpoint=3");
    }
    Relaunch();
    StageScoreManager& log = StageScoreManager::Default();
    EXPECT_EQ(log.LastPlayStageID(), 20);
    EXPECT_EQ(log.LastClearStageID(), 5);
    EXPECT_EQ(log.MaxClearStageID(), 12);
    EXPECT_EQ(log.GetScoreSet(12).clearCount, 1);
    EXPECT_EQ(log.LoadStageData(12), "checkpoint=3");
    log.DeleteStageData(12);
    // After the delete the result is empty, which is distinct from a stage that holds some text.
    EXPECT_FALSE(log.LoadStageData(12));
}
