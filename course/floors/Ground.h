#pragma once
// A grass side: the car that drives into it while operational has crashed into the ground.

#include "course/floors/BaseSide.h"

namespace Orvik {

class Ground : public BaseSide {
  public:
    Ground() = default;
    Ground(const Ground& other) = default;

  protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace Orvik
