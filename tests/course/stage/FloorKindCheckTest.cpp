/*
 * Feeds small hand-made stage and spawner tables to the check for missing floor kinds and compares
 * the whole message, then fills the gaps and expects an empty one.
 */
#include <gtest/gtest.h>

#include "course/pool/SpawnerTable.h"
#include "course/stage/ThisStageManager.h"

namespace {

using namespace Orvik;

std::shared_ptr<LevelTable> Floors(std::initializer_list<LineType> types) {
    auto t = std::make_shared<LevelTable>();
    for (LineType type : types) t->floorList.emplace_back(type, 0);
    return t;
}

TEST(FloorKindCheck, NamesEachMissingKindOnceWithTheLevelsThatLayIt) {
    StageTable stages;
    // The first number is the level named in the message, not a position in the list. ThreeLine
    // stands twice in level 16, yet 16 is listed once.
    stages.levelList = {{0, Floors({LineType::Building, LineType::Road})},
                        {16, Floors({LineType::Billiards, LineType::ThreeLine, LineType::ThreeLine})},
                        {18, Floors({LineType::ThreeLine, LineType::RoundAbout})},
                        {19, Floors({LineType::RoundAbout})}};
    SpawnerTable pool;
    // The entries carry a null template: having the kind in the list is enough for this check.
    for (SpawnerType kind : {SpawnerType::BuildingSpace, SpawnerType::Road, SpawnerType::BilliardsRoad})
        pool.infoList.push_back({kind, "", nullptr});
    EXPECT_EQ(ThisStageManager::MissingFloorKinds(stages, pool),
              "error. the stage table lays floor kinds the spawner table has no template for: ThreeLineRoad "
              "(levels 16, 18); Roundabout (levels 18, 19)");
    pool.infoList.push_back({SpawnerType::ThreeLineRoad, "", nullptr});
    pool.infoList.push_back({SpawnerType::Roundabout, "", nullptr});
    EXPECT_EQ(ThisStageManager::MissingFloorKinds(stages, pool), "");
}

}  // namespace
