#pragma once
// Turns the current level into a level table (from the stage table, by cycling for the highest levels, or
// generated where the table has no entry), hands it to the course builder, lays one more floor whenever
// the car reaches a new one and keeps the share of the course reached.

#include <memory>
#include <string>
#include <vector>

#include "course/tables/StageManager.h"
#include "course/tables/StageTable.h"

namespace Orvik {

class SpawnerTable;
class StageCreater;

class ThisStageManager : public StageManager {
  public:
    // Levels from this one on cycle through the stage table's entries.
    static constexpr int kFirstCycledLevel = 112;

    ThisStageManager() = default;
    ThisStageManager(const ThisStageManager& other) : StageManager(other), stageTable(other.stageTable) {}

    // The manager in the scene when it is this game's; none otherwise.
    static ThisStageManager* Instance();

    // Builds the course of the current level and reports the level to the backend.
    void CreateStage() override;
    // Builds the course of the given level (the preview; nothing is reported).
    void CreateStageOf(int level);
    // A course of Building, Signal, Train and Road floors drawn with the level's weights.
    std::shared_ptr<LevelTable> CreateInfiniteStage(int level) override;
    void CreateNextFloor() override;
    void UpdateCurrentProgress(int floorId) override;

    // The table a level is laid from.
    std::shared_ptr<LevelTable> ChooseLevelTable(int level);

    float ProgressRate() const { return progressRate; }
    const EnemyTable* CurrentEnemyTable() const {
        return stageTable ? stageTable->enemyTable.get() : nullptr;
    }
    const std::shared_ptr<LevelTable>& CurrentTable() const { return currentTable; }
    StageCreater* Creater() const { return stageCreater; }

    // One line naming every floor kind the stage table lays that the spawner table has no template for,
    // with the levels that use it; empty when every kind is there.
    static std::string MissingFloorKinds(const StageTable& stages, const SpawnerTable& pool);
    // A random index whose chance is its weight's share of the sum; -1 when the weights sum to nothing.
    static int GetRandomIndexWithWeight(const std::vector<int>& weights);

    // Editor value: the stage table asset, borrowed.
    const StageTable* stageTable = nullptr;

  protected:
    void Awake() override;

  private:
    // Once per scene: a table that lays kinds the pool cannot make says so in one line.
    void CheckFloorKinds();

    StageCreater* stageCreater = nullptr;
    bool checkedFloorKinds = false;
    std::shared_ptr<LevelTable> currentTable;
    float progressRate = 0;
};

}  // namespace Orvik
