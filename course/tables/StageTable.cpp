#include "course/tables/StageTable.h"

namespace Orvik {

std::shared_ptr<LevelTable> StageTable::GetTargetLevelTable(int levelNumber) const {
    for (const StageInfo& info : levelList)
        if (info.id == levelNumber) return info.levelTable;
    return nullptr;
}

std::shared_ptr<LevelTable> StageTable::GetLevelTable(int currentLevel) const {
    // With one entry the cycle would divide by zero; the loaders refuse such tables, this is the last guard.
    if (MaxLevel() < 2 || currentLevel < 0) return nullptr;
    const int index = currentLevel % (MaxLevel() - 1) + 1;
    return levelList[static_cast<size_t>(index)].levelTable;
}

}  // namespace Orvik
