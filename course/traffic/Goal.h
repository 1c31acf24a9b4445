#pragma once
// The goal line laid over the first run-out floor: the car crossing it while it drives clears the level,
// and confetti bursts along both edges of the course.

#include "course/floors/BaseFloor.h"

namespace Orvik {

class GoalModel;
class Spawner;

class Goal : public BaseFloor {
  public:
    Goal() = default;
    Goal(const Goal& other) : BaseFloor(other) {}

    GoalModel* Model() const { return mapModel; }

  protected:
    void Awake() override;
    void Place(const LevelTable::Floor& floorInfo) override;
    void OnActivate() override;
    void OnHittedEnter(engine::Transform* other) override;

  private:
    engine::Routine Confetti();
    void PlayPaper(Vector3 at);

    GoalModel* mapModel = nullptr;
    Spawner* paperSpawner = nullptr;
    engine::Coroutine confettiCor;
};

}  // namespace Orvik
