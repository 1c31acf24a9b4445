/*
 * Picks or generates the level table, keeps it in currentTable and passes it to the builder found
 * in Awake. CreateStage leads into CreateStageOf, which checks the tables, chooses one and resets
 * the progress before building. UpdateCurrentProgress later measures against that same
 * currentTable, so the two must stay in step. Missing managers or a missing builder skip their
 * step instead of stopping the run.
 */
#include "course/stage/ThisStageManager.h"

#include <map>
#include <set>
#include <string>

#include "course/floors/StageCreater.h"
#include "course/pool/ObjectPutter.h"
#include "course/pool/SpawnerTable.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "progress/LevelManager.h"
#include "services/user/PlayerDataBackend.h"

namespace Orvik {

ThisStageManager* ThisStageManager::Instance() {
    return dynamic_cast<ThisStageManager*>(StageManager::Instance());
}

void ThisStageManager::Awake() {
    StageManager::Awake();
    // The builder has to sit on the same game object; the methods that use it check for null.
    stageCreater = GetComponent<StageCreater>();
    if (!stageCreater) engine::Debug::LogError("error. the stage manager has no course builder beside it");
}

void ThisStageManager::CreateStage() {
    LevelManager* levels = LevelManager::Instance();
    // Without a level manager the course of level 0 is built.
    const int level = levels ? levels->CurrentLevel() : 0;
    if (auto* backend = HyperCasual::Backend::PlayerDataBackend::Instance())
        backend->SavePlayerData("CurrentLevel", level);
    CreateStageOf(level);
}

// Gathers the levels by kind first, so a kind used many times is named once and a level repeated
// under it is listed once, in rising order. Stages without a level table and entries whose floor
// kind is Null are passed over.
std::string ThisStageManager::MissingFloorKinds(const StageTable& stages, const SpawnerTable& pool) {
    std::map<SpawnerType, std::set<int>> missing;
    for (const StageTable::StageInfo& info : stages.levelList) {
        if (!info.levelTable) continue;
        for (const LevelTable::Floor& floor : info.levelTable->floorList) {
            const SpawnerType kind = StageCreater::FloorKindOf(floor.lineType);
            if (kind != SpawnerType::Null && !pool.GetSpawnerInfo(kind)) missing[kind].insert(info.id);
        }
    }
    if (missing.empty()) return "";
    std::string line = "error. the stage table lays floor kinds the spawner table has no template for:";
    bool firstKind = true;
    for (const auto& [kind, levels] : missing) {
        line += std::string(firstKind ? " " : "; ") + SpawnerTypeName(kind) + " (level";
        line += levels.size() > 1 ? "s" : "";
        bool firstLevel = true;
        for (int id : levels) {
            line += (firstLevel ? " " : ", ") + std::to_string(id);
            firstLevel = false;
        }
        line += ")";
        firstKind = false;
    }
    return line;
}

void ThisStageManager::CheckFloorKinds() {
    if (checkedFloorKinds || !stageTable) return;
    // Set before the pool is looked up, so the check is not tried again even when there was no
    // pool to compare with.
    checkedFloorKinds = true;
    ObjectPutter* putter = ObjectPutter::Instance();
    if (!putter || !putter->table) return;
    if (const std::string line = MissingFloorKinds(*stageTable, *putter->table); !line.empty())
        engine::Debug::LogError(line);
}

void ThisStageManager::CreateStageOf(int level) {
    CheckFloorKinds();
    currentTable = ChooseLevelTable(level);
    progressRate = 0;
    if (stageCreater) stageCreater->CreateStage(currentTable);
}

// Falls back to a generated course whenever no table is found. Below kFirstCycledLevel a missing
// entry is normal and goes unreported; from there on it is logged as an error.
std::shared_ptr<LevelTable> ThisStageManager::ChooseLevelTable(int level) {
    std::shared_ptr<LevelTable> table;
    if (!stageTable) {
        engine::Debug::LogError("error. the stage manager has no stage table; level " +
                                std::to_string(level) + " is generated");
    } else if (level >= kFirstCycledLevel) {
        table = stageTable->GetLevelTable(level);
        if (!table)
            engine::Debug::LogError("error. the stage table cannot be cycled for level " +
                                    std::to_string(level) + "; it is generated");
    } else {
        table = stageTable->GetTargetLevelTable(level);
    }
    if (!table) table = CreateInfiniteStage(level);
    return table;
}

std::shared_ptr<LevelTable> ThisStageManager::CreateInfiniteStage(int level) {
    // 30 floors up to level 60, 20 for levels 61 to 80 and 25 above.
    const int count = level <= 60 ? 30 : (level <= 80 ? 20 : 25);
    // In the order Building, Signal, Train, Road.
    static const std::vector<int> early{13, 10, 7, 20};
    static const std::vector<int> late{10, 10, 5, 10};
    // The early weights sum to 50, so Road comes up 20 times in 50, or 40 percent. The late ones
    // sum to 35, which brings Road down to 10 in 35, level with Building and Signal.
    const std::vector<int>& weights = level <= 60 ? early : late;
    auto table = std::make_shared<LevelTable>();
    table->floorList.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int pick = GetRandomIndexWithWeight(weights);
        const LineType type = pick == 0   ? LineType::Building
                              : pick == 1 ? LineType::Signal
                              : pick == 2 ? LineType::Train
                                          : LineType::Road;
        table->floorList.emplace_back(type, 0);
    }
    return table;
}

// Draws r from 1 to the sum and walks the list, taking off each weight that r exceeds. With 13,
// 10, 7, 20 and r = 24, r drops to 11, then to 1, and index 2 is returned. As r starts at 1, a
// weight of 0 is never picked. Weights must not be negative.
int ThisStageManager::GetRandomIndexWithWeight(const std::vector<int>& weights) {
    int sum = 0;
    for (int w : weights) sum += w;
    int r = engine::Random::Range(1, sum + 1);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] >= r) return static_cast<int>(i);
        r -= weights[i];
    }
    return -1;
}

void ThisStageManager::CreateNextFloor() {
    if (stageCreater && !stageCreater->IsCreatedAllFloor()) stageCreater->CreateNextFloor();
}

// Floor ids count from 0, so the floor being driven on already counts as reached: with 30 floors,
// id 0 gives 1/30 and id 29 gives 1.
void ThisStageManager::UpdateCurrentProgress(int floorId) {
    const int n = currentTable ? currentTable->MaxFloorCount() : 0;
    if (n <= 0) {
        // An empty course is all goal.
        progressRate = 1;
    } else {
        // An id below 0 counts as the first floor. An id of n or more gives (n + 1) / n, which the
        // clamp brings back to 1.
        const int reached = floorId < 0 ? 0 : (floorId > n ? n : floorId);
        progressRate = engine::Mathf::Clamp01(static_cast<float>(reached + 1) / static_cast<float>(n));
    }
    if (LevelManager* levels = LevelManager::Instance()) levels->UpdateProgress(progressRate);
}

}  // namespace Orvik
