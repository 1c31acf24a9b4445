/*
 * Checks how the level is read from the encrypted store, kept in range, advanced and written back.
 * Each Load stands for a scene load: it builds a new runtime and a new level manager, so whatever
 * one load passes to the next must have gone through the store. Levels count from 0 inside and
 * from 1 on screen.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "framework/game/GameManager.h"
#include "progress/LevelManager.h"
#include "services/storage/IOUtility.h"
#include "tests/services/storage/StorageFixture.h"

using namespace engine;
using namespace Orvik;
using HyperCasual::IOUtility;

namespace {

class Levels : public testing_support::StorageTest {
  protected:
    // What a scene load sees: a new level manager reading the store.
    LevelManager* Load() {
        // A plain assignment would build the new runtime before destroying the old one. Level
        // managers from an earlier Load are not to be used after this.
        rt.reset();  // one runtime at a time
        rt = std::make_unique<Runtime>();
        return GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    }
    std::unique_ptr<Runtime> rt;
};

TEST_F(Levels, AFreshInstallStartsAtTheFirstLevel) {
    LevelManager* levels = Load();
    EXPECT_EQ(levels->CurrentLevel(), 0);
    EXPECT_EQ(levels->ShownCurrentLevel(), 1);
    EXPECT_EQ(levels->NextLevel(), 1);
    EXPECT_EQ(levels->CurrentAddScore(), 1);
}

TEST_F(Levels, AnAdvancedLevelIsStoredEncryptedAndReadAfterARestart) {
    Load()->Increase();
    Restart();
    LevelManager* levels = Load();
    EXPECT_EQ(levels->CurrentLevel(), 1);
    // The default of -1 tells a missing entry from a stored level.
    EXPECT_EQ(IOUtility::PlayerPrefs::LoadEncryptedInt("CurrentLevel", -1), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("CurrentLevel"));  // only its enciphered name is stored
}

TEST_F(Levels, TheScoreStepAndTheTopLevelHaveTheirCeilings) {
    struct Case {
        // The score step is the level plus one up to 999: 997 gives 998, 998 gives 999, and 5000
        // stays at 999. The level itself climbs on to 9998, where Increase changes nothing.
        int stored, addScore, afterIncrease;
    } cases[] = {{997, 998, 998}, {998, 999, 999}, {5000, 999, 5001}, {9997, 999, 9998}, {9998, 999, 9998}};
    for (const Case& c : cases) {
        IOUtility::PlayerPrefs::SaveEncryptedInt("CurrentLevel", c.stored);
        LevelManager* levels = Load();
        EXPECT_EQ(levels->CurrentAddScore(), c.addScore) << c.stored;
        levels->Increase();
        EXPECT_EQ(levels->CurrentLevel(), c.afterIncrease) << c.stored;
        EXPECT_EQ(IOUtility::PlayerPrefs::LoadEncryptedInt("CurrentLevel"), c.afterIncrease) << c.stored;
    }
}

TEST_F(Levels, AStoredLevelOutOfRangeStartsAtTheNearestLevelWithAWarning) {
    for (int stored : {-4, 123456}) {
        IOUtility::PlayerPrefs::SaveEncryptedInt("CurrentLevel", stored);
        // The capture must exist before Load, because the warning is logged while the manager
        // reads the store.
        LogCapture logs;
        LevelManager* levels = Load();
        EXPECT_EQ(levels->CurrentLevel(), stored < 0 ? 0 : LevelManager::maxLevel);
        EXPECT_TRUE(logs.Contains("out of range", LogType::Warning));
    }
}

TEST_F(Levels, APreviewedLevelIsNeverStored) {
    LevelManager* levels = Load();
    levels->PreviewLevel(42);
    EXPECT_EQ(levels->CurrentLevel(), 42);
    EXPECT_EQ(Load()->CurrentLevel(), 0);
}

TEST_F(Levels, ChangingTheLevelStoresItAndRestartsTheRun) {
    // Load comes first, since it replaces the runtime in which the Flow object is about to be
    // created.
    Load();
    struct Flow : GameManager {
        int retries = 0;
        // Overriding Retry lets the test count the restart instead of carrying it out.
        void Retry() override { ++retries; }
    };
    auto* flow = GameObject::Create("Flow")->AddComponent<Flow>();
    LevelManager::Instance()->ChangeLevel(12);
    EXPECT_EQ(flow->retries, 1);
    EXPECT_EQ(IOUtility::PlayerPrefs::LoadEncryptedInt("CurrentLevel"), 12);
}

TEST_F(Levels, ProgressReportsAreKeptForTheGauge) {
    LevelManager* levels = Load();
    levels->UpdateProgress(0.4f);
    EXPECT_FLOAT_EQ(levels->ProgressRate(), 0.4f);
}

}  // namespace
