#pragma once
// Which level table serves which level number, and the traffic colours of the stage.

#include <memory>
#include <vector>

#include "course/tables/EnemyTable.h"
#include "course/tables/LevelTable.h"

namespace Orvik {

enum class StageType : int { Classic = 0 };

class StageTable {
  public:
    struct StageInfo {
        int id = 0;  // the level number this entry serves
        std::shared_ptr<LevelTable> levelTable;
    };

    StageType stageType = StageType::Classic;
    std::shared_ptr<EnemyTable> enemyTable;
    std::vector<StageInfo> levelList;

    int MaxLevel() const { return static_cast<int>(levelList.size()); }

    // The table of the first entry whose id is the level; none when there is none.
    std::shared_ptr<LevelTable> GetTargetLevelTable(int levelNumber) const;
    // Cycles through entries 1 .. MaxLevel - 1 (entry 0 is never chosen this way); none for a table of
    // fewer than two entries or a negative level.
    std::shared_ptr<LevelTable> GetLevelTable(int currentLevel) const;
};

}  // namespace Orvik
