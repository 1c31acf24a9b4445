#pragma once
// Lays the course: six lead-in floors and the first table floors when the course starts, one more table
// floor for each floor the car reaches, the goal and its run-out when the table is exhausted, and retires
// floors the car has left behind so only a window of floors around it is alive.

#include <memory>

#include "course/floors/BaseFloor.h"
#include "course/tables/ICourseRider.h"
#include "course/tables/LevelTable.h"
#include "engine/core/Component.h"

namespace Orvik {

class StageCreater : public engine::MonoBehaviour {
  public:
    StageCreater() = default;
    StageCreater(const StageCreater& other);

    void CreateStage(std::shared_ptr<LevelTable> targetTable);
    // Lays the next table entry (and, after the last one, the goal and the run-out); nothing once the
    // table is exhausted.
    void CreateNextFloor();
    bool IsCreatedAllFloor() const;

    // Starts (or restarts) / stops the routine that retires floors behind the car.
    void ActivateRemoveFloor();
    void DeactivateRemoveFloor();
    // Retires floors so that fewer than `afterRemoveFloorCount` lie between the oldest live floor and the
    // floor numbered `now`.
    void ThroughFloor(int now);

    // The car (or the preview camera); its drive and halt tell the builder when to retire floors.
    void SetPlayerProvider(ICourseRider* rider);
    // None once a rider that is an engine object has been destroyed.
    ICourseRider* PlayerProvider() const;

    // The pool kind a floor entry is laid with.
    static SpawnerType FloorKindOf(LineType type);

    const std::shared_ptr<LevelTable>& CurrentTable() const { return currentTable; }
    int CurrentIndex() const { return currentIndex; }
    BaseFloor* PrevSpawnFloor() const { return prevSpawnFloor.get(); }
    BaseFloor* CurrentEndFloor() const { return currentEndFloor.get(); }
    int TotalSpawnFloorCount() const { return totalSpawnFloorCount; }
    bool IsRemoving() const { return removeCor.IsRunning(); }

    // Designer values.
    float roadWidth = 4;
    float roadLegnth = 100;
    int firstCreateFloorCount = 10;
    int afterRemoveFloorCount = 5;
    int afterGoalFloorCount = 20;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void CreateFloor(const LevelTable::Floor& floorInfo, int floorNum);
    void CreateGoal();
    void CreateFloorAfterGoal();
    void RetireOldest();
    void ConnectRider();
    engine::Routine RemoveNeedlessFloor();

    ICourseRider* playerProvider = nullptr;
    std::weak_ptr<const void> riderLife;
    bool riderIsObject = false;
    bool riderConnected = false;
    std::shared_ptr<LevelTable> currentTable;
    int currentIndex = 0;
    engine::Ref<BaseFloor> prevSpawnFloor;
    engine::Ref<BaseFloor> currentEndFloor;
    int totalSpawnFloorCount = 0;
    engine::Coroutine removeCor;
};

}  // namespace Orvik
