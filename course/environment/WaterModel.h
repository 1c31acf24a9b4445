#pragma once
// The water of a river: tells its placed object when the car drives into it.

#include "course/environment/MapModel.h"

namespace Orvik {

class WaterModel : public MapModel {
  public:
    WaterModel() = default;
    WaterModel(const WaterModel& other) = default;

  protected:
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace Orvik
