/*
 * Drives the game manager through a real runtime: start-up, continuing, clearing a level,
 * crashing, and leaving a run by a scene reload. The fixture registers a "Game" scene whose
 * builder creates a new manager and counts its runs, so a test sees a reload as a higher count and
 * a new instance. Waits are given in frames, because the tests step the runtime themselves.
 * Preferences, the data folder and the cached stores can outlive a runtime, so set-up resets them
 * before the scene loads.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/game/ThisGameManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/LevelManager.h"
#include "services/storage/IOUtility.h"
#include "services/storage/KeyValueStore.h"
#include "services/storage/KeyValueStoreRepository.h"
#include "services/user/StageScoreManager.h"

using namespace engine;
using namespace Orvik;

namespace {
constexpr double kFrame = 1.0 / 60.0;
// Leaving a run fades to black over 0.2 s (12 frames) before the scene reloads.
constexpr int kReloadFrames = 14;

class GameFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();  // the memory store outlives a test
        // The stage log keeps its stores as files in the data folder.
        dataDir = std::filesystem::temp_directory_path() /
                  ("zandor-flow-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The process id and the test name keep simultaneous runs apart; removing first drops what
        // a killed run with the same id may have left.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Application::SetPersistentDataPath(dataDir.string());
        // Stores cached by an earlier test belong to its data folder; a level clear writes one now.
        HyperCasual::Storage::KeyValueStore::Repo().Clear();
        // The builder holds the fixture's address, so it may run only while this fixture is alive.
        SceneManager::RegisterScene("Game", [this] {
            ++builds;
            GameObject::Create("GameManager")->AddComponent<ThisGameManager>();
        });
        rt.scenes().LoadNow("Game");
        // The manager starts up in this first frame, so a test body begins with the start-up
        // results already readable.
        rt.Step(kFrame);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }
    // Looked up on every call, because a reload destroys the manager and a pointer kept across it
    // would dangle.
    ThisGameManager* manager() { return ThisGameManager::Instance(); }
    std::filesystem::path dataDir;
    Runtime rt;
    int builds = 0;
};
}  // namespace

TEST_F(GameFlow, StartUpRunsInTheFirstFrameAndAsksForSixtyFrames) {
    EXPECT_TRUE(manager()->HasStarted());
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(manager()->ContinuedCount(), 0);
}

TEST_F(GameFlow, ContinuesCountUntilTheGoalAndTheGoalEventComesFirst) {
    manager()->Continue();
    manager()->Continue();
    EXPECT_TRUE(manager()->IsContinued());
    EXPECT_EQ(manager()->ContinuedCount(), 2);
    std::vector<int> seenAtGoal;
    // The handler reads the count while LevelClear is still running. Seeing 2 here and 0
    // afterwards proves that the event is raised before the reset, so listeners can still use the
    // number of continues.
    manager()->OnGoal += [&] { seenAtGoal.push_back(manager()->ContinuedCount()); };
    manager()->LevelClear();
    EXPECT_EQ(seenAtGoal, std::vector<int>{2});
    EXPECT_EQ(manager()->ContinuedCount(), 0);
    EXPECT_FALSE(manager()->IsContinued());
}

TEST_F(GameFlow, EveryWayOutReloadsTheSceneAndTheCounterRestarts) {
    using Exit = void (*)(ThisGameManager*);
    // Lambdas without captures convert to plain function pointers, so the three exits fit in one
    // array.
    Exit exits[] = {[](ThisGameManager* m) { m->Retry(); }, [](ThisGameManager* m) { m->TransNextLevel(); },
                    [](ThisGameManager* m) { m->TransGarageNow(false); }};
    for (Exit leave : exits) {
        manager()->Continue();
        int before = builds;
        // This reference turns false once its object is destroyed, which shows that the reload
        // removed the old manager as well as adding a new one.
        Ref<ThisGameManager> old(manager());
        leave(manager());
        rt.RunFrames(10);
        EXPECT_EQ(builds, before);  // the screen is still fading to black
        // 10 frames and these 4 make 14, two more than the 12-frame fade.
        rt.RunFrames(kReloadFrames - 10);
        EXPECT_EQ(builds, before + 1);
        EXPECT_FALSE(old);
        rt.Step(kFrame);
        EXPECT_EQ(manager()->ContinuedCount(), 0);
    }
}

TEST(GameManagerBase, PlaceholdersLogTheirErrorLinesAndRetryStillReloads) {
    Runtime rt;
    int builds = 0;
    SceneManager::RegisterScene("Game", [&] {
        ++builds;
        GameObject::Create("Flow")->AddComponent<GameManager>();
    });
    rt.scenes().LoadNow("Game");
    LogCapture logs;
    GameManager* base = GameManager::Instance();
    base->PrepareGame();
    base->StartGame();
    base->ClearGame();
    base->GameOver();
    base->Continue();
    base->LevelClear();
    base->Retry();
    for (const char* step :
         {"PrepareGame", "StartGame", "ClearGame", "GameOver", "Continue", "LevelClear", "Retry"})
        EXPECT_TRUE(logs.Contains(std::string("don't override ") + step + "() in Flow", LogType::Error))
            << step;
    rt.RunFrames(kReloadFrames);
    // One build comes from LoadNow and one from the reload, which makes 2.
    EXPECT_EQ(builds, 2);
}

TEST_F(GameFlow, FirstInstallOpensNoGarage) {
    // Set-up wiped the preferences, as on a new install, and the start-up must not write the key
    // by itself.
    EXPECT_FALSE(HyperCasual::IOUtility::PlayerPrefs::HasEncryptedKey(ThisGameManager::showGarageKey));
    EXPECT_FALSE(manager()->GarageOpenedAtStartUp());
    EXPECT_FALSE(manager()->ColorUnlockedAtStartUp());
}

TEST_F(GameFlow, GarageTripOpensTheGarageOnceAndResetsItsFlags) {
    using Prefs = HyperCasual::IOUtility::PlayerPrefs;
    struct Case {
        bool newColor;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        manager()->TransGarageNow(c.newColor);
        rt.RunFrames(kReloadFrames + 1);  // the fade and the reload, then the new scene's start-up
        EXPECT_TRUE(manager()->GarageOpenedAtStartUp());
        EXPECT_EQ(manager()->ColorUnlockedAtStartUp(), c.newColor);
        // The default is true, so a missing key would fail here: the flag must really be stored as
        // false.
        EXPECT_FALSE(Prefs::LoadEncryptedBool(ThisGameManager::showGarageKey, true));
        // Written and reset when the trip earned a colour, never written otherwise.
        EXPECT_EQ(Prefs::HasEncryptedKey(ThisGameManager::showGarageColorKey), c.newColor);
        EXPECT_FALSE(Prefs::LoadEncryptedBool(ThisGameManager::showGarageColorKey, false));
        // Removes the key so that it cannot count as written in a later case.
        Prefs::DeleteEncryptedKey(ThisGameManager::showGarageColorKey);
        // The next reload is an ordinary one.
        manager()->Retry();
        rt.RunFrames(kReloadFrames + 1);
        EXPECT_FALSE(manager()->GarageOpenedAtStartUp());
        EXPECT_FALSE(manager()->ColorUnlockedAtStartUp());
    }
}

TEST_F(GameFlow, StartAndGameOverAreLoggedForTheCurrentLevel) {
    auto& log = HyperCasual::StageScore::StageScoreManager::Default();
    const int level = LevelManager::Instance()->CurrentLevel();
    manager()->StartGame();
    EXPECT_EQ(log.LastPlayStageID(), level);
    EXPECT_TRUE(log.GetScoreSet(level).isStartStageCalled);
    // Read after StartGame, so it already includes the play that has just begun.
    const int playsBefore = log.GetScoreSet(level).playCount;
    manager()->GameOver();
    EXPECT_EQ(log.GetScoreSet(level).clearCount, 0);
    // The failure ends the play the start counted; it is not a second play.
    EXPECT_EQ(log.GetScoreSet(level).playCount, playsBefore);
    EXPECT_FALSE(log.GetScoreSet(level).isStartStageCalled);
    EXPECT_EQ(log.LastClearStageID(), -1);
}

TEST_F(GameFlow, CrashOffersTheContinueHalfASecondLater) {
    manager()->GameOver();
    EXPECT_TRUE(manager()->IsFinishing());
    rt.RunFrames(29);  // 29/60 s: still waiting
    EXPECT_TRUE(manager()->IsFinishing());
    // 29 + 3 = 32 frames, about 0.53 s, which is just past the half second that ends at frame 30.
    rt.RunFrames(3);
    EXPECT_FALSE(manager()->IsFinishing());
}
