#pragma once
// The goal line's model: tells its goal whenever the car's body is in its trigger.

#include "course/environment/MapModel.h"

namespace Orvik {

class GoalModel : public MapModel {
  public:
    GoalModel() = default;
    GoalModel(const GoalModel& other) : MapModel(other) {}

  protected:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
};

}  // namespace Orvik
