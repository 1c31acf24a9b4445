/*
 * Runs the shipped level data through the stage manager on the shared course fixture. One test
 * compares the stage table with the spawner table without laying a level; the other builds a new
 * scene per level, has the stage manager lay it floor by floor, then checks the log and the chain
 * of floors.
 */
#include "content/course/StageTableLoader.h"
#include "course/pool/SpawnerTable.h"
#include "course/stage/ThisStageManager.h"
#include "engine/core/Resources.h"
#include "tests/course/roads/DiagonalFixture.h"

namespace diagonal_test {
namespace {

TEST_F(DiagonalCourse, EveryFloorKindOfTheShippedStageTableHasAPoolEntry) {
    const auto* stages = Resources::Load<StageTable>(content::StageTableLoader::ResourcePath);
    const auto* pool = Resources::Load<SpawnerTable>(SpawnerTable::ResourcePath);
    ASSERT_NE(stages, nullptr);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(ThisStageManager::MissingFloorKinds(*stages, *pool), "");
}

// Levels 16 to 24 are the diagonal ones: each is laid whole, with no kind missing from the pool.
TEST_F(DiagonalCourse, DiagonalLevelsLayEveryFloor) {
    for (int level = 16; level <= 24; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        NewScene();
        BuildScene();
        LogCapture logs;
        ThisStageManager* stage = ThisStageManager::Instance();
        ASSERT_NE(stage, nullptr);
        stage->CreateStageOf(level);
        // The cap of 40 calls ends the loop for a level that stops making progress, and the
        // expectation after it then fails.
        for (int i = 0; i < 40 && !creater->IsCreatedAllFloor(); ++i) stage->CreateNextFloor();
        EXPECT_TRUE(creater->IsCreatedAllFloor());
        rt->RunFrames(5, 0.02);
        EXPECT_FALSE(logs.Contains("has't")) << "a kind is missing from the spawner table";
        EXPECT_EQ(logs.Count(LogType::Warning), 0) << "an entry was out of range";
        // Chain() starts at the oldest live floor, so a table floor already retired would lower
        // this count.
        int laid = 0;
        for (BaseFloor* f : Chain())
            if (f->FloorId() >= 0 && f->FloorId() < stage->CurrentTable()->MaxFloorCount()) ++laid;
        EXPECT_EQ(laid, stage->CurrentTable()->MaxFloorCount());
    }
}

}  // namespace
}  // namespace diagonal_test
