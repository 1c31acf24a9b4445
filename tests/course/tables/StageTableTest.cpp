/*
 * Checks table lookups against hand-built tables in which the number of floors marks the entry, so
 * an answer can be traced back to its place in the list. The stage tests cover the wrapped lookup
 * by level, the exact lookup by id and tables too small to wrap; the enemy test covers lookup by
 * kind and the random pick of a texture.
 */
#include <gtest/gtest.h>

#include <set>

#include "course/tables/StageTable.h"
#include "engine/core/Random.h"
#include "engine/render/Texture2D.h"

using namespace Orvik;

namespace {
// Entry i serves level id 100 + i and holds i + 1 floors, so a table tells which entry it came from.
StageTable TableOfEntries(int count) {
    StageTable table;
    for (int i = 0; i < count; ++i) {
        auto level = std::make_shared<LevelTable>();
        level->floorList.assign(static_cast<size_t>(i + 1), LevelTable::Floor(LineType::Road, 0));
        table.levelList.push_back({100 + i, level});
    }
    return table;
}
// Undoes the numbering of TableOfEntries: four floors give 3. A null table gives -1, which is no
// entry's number.
int EntryOf(const std::shared_ptr<LevelTable>& t) {
    return t ? t->MaxFloorCount() - 1 : -1;
}
}  // namespace

TEST(StageTable, HighLevelsCycleThroughEveryEntryButTheFirst) {
    const StageTable table = TableOfEntries(11);
    // With 11 entries the expected entry is level % 10 + 1: 112 gives 2 + 1 = 3, and 120 wraps
    // round to 1.
    struct Case {
        int level, entry;
    } cases[] = {{112, 3}, {119, 10}, {120, 1}, {121, 2}, {0, 1}, {9, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(EntryOf(table.GetLevelTable(c.level)), c.entry) << "level " << c.level;
    std::set<int> seen;
    for (int level = 112; level < 112 + 500; ++level) seen.insert(EntryOf(table.GetLevelTable(level)));
    EXPECT_EQ(seen.count(0), 0u);
    EXPECT_EQ(seen.size(), 10u);
}

TEST(StageTable, TargetLookupFindsTheFirstEntryOfTheLevelOrNothing) {
    StageTable table = TableOfEntries(3);
    // This second entry for 101 has no floors, so picking it over the first would not give 1.
    table.levelList.push_back({101, std::make_shared<LevelTable>()});
    EXPECT_EQ(EntryOf(table.GetTargetLevelTable(101)), 1);
    EXPECT_EQ(table.GetTargetLevelTable(50), nullptr);
}

TEST(StageTable, ATableTooSmallToCycleAnswersNothingInsteadOfDividingByZero) {
    EXPECT_EQ(TableOfEntries(1).GetLevelTable(200), nullptr);
    EXPECT_EQ(TableOfEntries(0).GetLevelTable(200), nullptr);
    // Five entries are enough to cycle, so here the negative level alone leads to null.
    EXPECT_EQ(TableOfEntries(5).GetLevelTable(-1), nullptr);
}

TEST(EnemyTable, FindsTheFirstEntryOfAKindAndPicksEveryVariation) {
    EnemyTable enemies;
    EnemyTable::EnemyInfo cars{SpawnerType::Car, {}};
    for (int i = 0; i < 4; ++i) cars.colorVariationList.push_back(std::make_shared<engine::Texture2D>(1, 1));
    enemies.infoList.push_back(cars);
    // A lookup that took this later Car entry would count 0 textures, not 4.
    enemies.infoList.push_back({SpawnerType::Car, {}});
    enemies.infoList.push_back({SpawnerType::Bus, {}});

    ASSERT_TRUE(enemies.HasEnemyInfo(SpawnerType::Car));
    EXPECT_EQ(enemies.GetEnemyInfo(SpawnerType::Car)->MaxColorVariationCount(), 4);
    EXPECT_FALSE(enemies.GetEnemyInfo(SpawnerType::Bus)->HasColorVariation());
    EXPECT_EQ(enemies.GetEnemyInfo(SpawnerType::Bus)->GetRandomTexture(), nullptr);
    EXPECT_FALSE(enemies.HasEnemyInfo(SpawnerType::Truck));

    // The fixed seed makes the 200 picks repeatable from run to run.
    engine::Random::InitState(7);
    std::set<engine::Texture2D*> picked;
    for (int i = 0; i < 200; ++i)
        picked.insert(enemies.GetEnemyInfo(SpawnerType::Car)->GetRandomTexture().get());
    EXPECT_EQ(picked.size(), 4u);
}
