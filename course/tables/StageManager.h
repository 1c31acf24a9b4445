#pragma once
// The stage manager's steps as the rest of the game calls them: the car asks for the next floor and
// reports progress, the goal reports the finish, the game manager asks for the course. The base steps do
// nothing; the game's own manager fills them in.

#include <memory>

#include "course/tables/LevelTable.h"
#include "framework/core/SingletonBehaviour.h"

namespace Orvik {

class StageManager : public SingletonBehaviour<StageManager> {
  public:
    virtual void CreateStage() {}
    virtual std::shared_ptr<LevelTable> CreateInfiniteStage(int /*level*/) { return nullptr; }
    virtual void CreateNextFloor() {}
    virtual void UpdateCurrentProgress(int /*floorId*/) {}

    // Scene value: the first level teaches the rule on its own lesson floors (the hold hint stays away).
    bool useTutorial = false;

    StageManager() = default;
    StageManager(const StageManager& other)
        : SingletonBehaviour<StageManager>(other), useTutorial(other.useTutorial) {}

  protected:
    // Takes the singleton place and files itself under the managers.
    void Awake() override;
};

}  // namespace Orvik
