/*
 * Pins down how a level number becomes a course. The manager takes a table from the stage table,
 * cycles through its entries for high levels, or generates a course by weighted random picks, and
 * then has the creater lay it floor by floor. Tables are recognised by their floor count alone:
 * entries hold 100 or more floors, generated courses 20, 25 or 30. Progress through the course is
 * passed on to the LevelManager. The random tests set a seed first, so their results repeat.
 */
#include <gtest/gtest.h>

#include <array>

#include "course/floors/StageCreater.h"
#include "course/pool/ObjectPutter.h"
#include "course/stage/ThisStageManager.h"
#include "engine/core/Engine.h"
#include "progress/LevelManager.h"

using namespace engine;
using namespace Orvik;

namespace {

// Entry i serves level `ids[i]` and holds 100 + i floors, so a chosen table tells its entry.
std::shared_ptr<StageTable> StageOf(std::vector<int> ids) {
    auto stage = std::make_shared<StageTable>();
    for (size_t i = 0; i < ids.size(); ++i) {
        auto table = std::make_shared<LevelTable>();
        // Floors of kind None suffice, as only their number matters: entry 3 has 103.
        table->floorList.assign(100 + i, LevelTable::Floor(LineType::None, 0));
        stage->levelList.push_back({ids[i], table});
    }
    return stage;
}

// Puts putter, creater and manager on one object, which is activated only once both tables are
// assigned. The manager gets a raw pointer, so the fixture keeps the shared stage table alive.
class Stage : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("StageManager");
        go->SetActive(false);
        go->AddComponent<ObjectPutter>()->table = &pool;
        go->AddComponent<StageCreater>();
        manager = go->AddComponent<ThisStageManager>();
        // Entries 0 .. 10 serve levels 0 .. 10.
        stage = StageOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        manager->stageTable = stage.get();
        go->SetActive(true);
    }
    // Slots are Building, Signal, Train, Road, the same order as the expected shares. Another
    // kind, or a slope other than 0, fails the test but does not stop the count.
    static std::array<int, 4> CountKinds(const LevelTable& t) {
        std::array<int, 4> n{};
        for (const auto& f : t.floorList) {
            switch (f.lineType) {
                case LineType::Building:
                    ++n[0];
                    break;
                case LineType::Signal:
                    ++n[1];
                    break;
                case LineType::Train:
                    ++n[2];
                    break;
                case LineType::Road:
                    ++n[3];
                    break;
                default:
                    ADD_FAILURE() << "unexpected kind " << LineTypeName(f.lineType);
            }
            EXPECT_EQ(f.slopeAngle, 0);
        }
        return n;
    }
    Runtime rt;
    SpawnerTable pool;
    std::shared_ptr<StageTable> stage;
    ThisStageManager* manager = nullptr;
};

TEST_F(Stage, LevelsChooseTheirTableTheCycleOrAGeneratedCourse) {
    // The cases sit on the edges of each range: up to 60 gives 30 floors, 61 to 80 gives 20, 81 to
    // 111 gives 25. From 112 the table is cycled without entry 0, matching level % 10 + 1: 112
    // gives entry 3, 119 entry 10 and 120 entry 1.
    struct Case {
        int level;
        int floors;  // 100 + entry for a table from the stage table
    } cases[] = {{3, 103}, {50, 30},  {60, 30},   {61, 20},   {80, 20},
                 {81, 25}, {111, 25}, {112, 103}, {119, 110}, {120, 101}};
    for (const Case& c : cases)
        EXPECT_EQ(manager->ChooseLevelTable(c.level)->MaxFloorCount(), c.floors) << "level " << c.level;
}

TEST_F(Stage, GeneratedCoursesFollowTheirLevelsWeights) {
    // Shares are weight over total: 13 + 10 + 7 + 20 = 50 for level 50, and 10 + 10 + 5 + 10 = 35
    // for level 81.
    struct Case {
        int level;
        std::array<double, 4> share;
    } cases[] = {{50, {13 / 50.0, 10 / 50.0, 7 / 50.0, 20 / 50.0}},
                 {81, {10 / 35.0, 10 / 35.0, 5 / 35.0, 10 / 35.0}}};
    Random::InitState(11);
    for (const Case& c : cases) {
        std::array<int, 4> total{};
        int floors = 0;
        // 300 courses make 9000 floors at level 50 and 7500 at level 81, enough for the shares to
        // settle within 0.02.
        for (int i = 0; i < 300; ++i) {
            auto t = manager->CreateInfiniteStage(c.level);
            const auto n = CountKinds(*t);
            for (int k = 0; k < 4; ++k) total[static_cast<size_t>(k)] += n[static_cast<size_t>(k)];
            floors += t->MaxFloorCount();
        }
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(static_cast<double>(total[k]) / floors, c.share[k], 0.02)
                << "level " << c.level << " kind " << k;
    }
}

TEST(WeightedPick, EveryIndexWinsItsShareAndEmptyWeightsNeverWin) {
    Random::InitState(5);
    EXPECT_EQ(ThisStageManager::GetRandomIndexWithWeight({0, 0, 0, 5}), 3);
    std::array<int, 4> hits{};
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) {
        const int pick = ThisStageManager::GetRandomIndexWithWeight({1, 0, 3, 4});
        // These must be assertions that stop the test: a pick of -1 would index far outside hits.
        ASSERT_GE(pick, 0);
        ASSERT_LT(pick, 4);
        ++hits[static_cast<size_t>(pick)];
    }
    EXPECT_EQ(hits[1], 0);
    // The weights add up to 8, so 40000 draws should give about 5000, 15000 and 20000 hits. The
    // tolerance of 0.01 allows 400 either way.
    EXPECT_NEAR(hits[0] / static_cast<double>(draws), 1 / 8.0, 0.01);
    EXPECT_NEAR(hits[2] / static_cast<double>(draws), 3 / 8.0, 0.01);
    EXPECT_NEAR(hits[3] / static_cast<double>(draws), 4 / 8.0, 0.01);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ThisStageManager::GetRandomIndexWithWeight({0, 0, 0, 5}), 3);
    // With no weight to win there is no valid index, so callers have to expect -1 for zero weights
    // as well as for an empty list.
    EXPECT_EQ(ThisStageManager::GetRandomIndexWithWeight({0, 0}), -1);
    EXPECT_EQ(ThisStageManager::GetRandomIndexWithWeight({}), -1);
}

TEST_F(Stage, ProgressCountsTheFloorReachedOutOfTheCourseAndReachesTheLevelManager) {
    manager->CreateStageOf(3);  // 103 floors
    struct Case {
        int floorId;
        // The rate is the floor id plus one over 103, so floor 50 gives 51 / 103. Ids before the
        // course count as its first floor, and ids past its end stay at 1.
        float rate;
    } cases[] = {{-3, 1 / 103.0f}, {0, 1 / 103.0f}, {50, 51 / 103.0f}, {102, 1}, {103, 1}, {500, 1}};
    for (const Case& c : cases) {
        manager->UpdateCurrentProgress(c.floorId);
        EXPECT_FLOAT_EQ(manager->ProgressRate(), c.rate) << "floor " << c.floorId;
        EXPECT_FLOAT_EQ(LevelManager::Instance()->ProgressRate(), c.rate);
    }
}

TEST_F(Stage, TheCourseOfTheCurrentLevelIsLaidAndGrowsAsFloorsAreReached) {
    LevelManager::Instance()->PreviewLevel(50);
    LogCapture logs;  // the test pool has no floors: every request logs and lays nothing
    manager->CreateStage();
    EXPECT_EQ(manager->CurrentTable()->MaxFloorCount(), 30);
    // The index counts floors requested, not floors laid: it reaches 10 although the empty pool
    // supplied nothing, and each further call moves it on by one.
    EXPECT_EQ(manager->Creater()->CurrentIndex(), 10);
    manager->CreateNextFloor();
    EXPECT_EQ(manager->Creater()->CurrentIndex(), 11);
    EXPECT_TRUE(logs.Contains("in spawner table", LogType::Error));
}

TEST(StageWithoutTable, EveryLevelIsGeneratedWithAClearError) {
    Runtime rt;
    GameObject* go = GameObject::Create("StageManager");
    go->AddComponent<StageCreater>();
    auto* manager = go->AddComponent<ThisStageManager>();
    LogCapture logs;
    EXPECT_EQ(manager->ChooseLevelTable(5)->MaxFloorCount(), 30);
    // Level 200 would normally cycle the table. Without one it gets the 25-floor course, while
    // level 5 gets the 30-floor one.
    EXPECT_EQ(manager->ChooseLevelTable(200)->MaxFloorCount(), 25);
    EXPECT_TRUE(logs.Contains("no stage table", LogType::Error));
    EXPECT_EQ(manager->CurrentEnemyTable(), nullptr);
}

TEST(StageTooSmallToCycle, HighLevelsFallBackToAGeneratedCourse) {
    Runtime rt;
    GameObject* go = GameObject::Create("StageManager");
    go->AddComponent<StageCreater>();
    auto* manager = go->AddComponent<ThisStageManager>();
    // The cycle leaves out entry 0, so a table with just that entry has nothing to cycle through.
    auto small = StageOf({0});
    manager->stageTable = small.get();
    LogCapture logs;
    EXPECT_EQ(manager->ChooseLevelTable(130)->MaxFloorCount(), 25);
    EXPECT_TRUE(logs.Contains("cannot be cycled", LogType::Error));
}

}  // namespace
