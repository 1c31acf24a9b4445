#pragma once
// A trigger where a roundabout's traffic joins the ring (and follows its way points) or leaves it (and
// drives straight again).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}

namespace Orvik {

class ObstacleTurnaroundPoint : public engine::MonoBehaviour {
  public:
    ObstacleTurnaroundPoint() = default;
    ObstacleTurnaroundPoint(const ObstacleTurnaroundPoint& other)
        : engine::MonoBehaviour(other), isStart(other.isStart) {}

    void Init(std::vector<engine::Vector3> points) { wayPoints = std::move(points); }
    const std::vector<engine::Vector3>& WayPoints() const { return wayPoints; }

    // Designer value: joins traffic onto the ring (true) or lets it go (false).
    bool isStart = true;

  protected:
    void OnTriggerEnter(engine::Collider* other) override;

  private:
    std::vector<engine::Vector3> wayPoints;
};

}  // namespace Orvik
