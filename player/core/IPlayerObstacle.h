#pragma once
// What the car asks of whatever it crashes into in normal mode: its own crash reaction (shake, vibration,
// game over, roll). Obstacles implement it on their placed object; the header needs nothing of the car's
// library, so the course can implement it without linking the car.

namespace engine {
class Transform;
}

namespace Orvik {

class IPlayerObstacle {
  public:
    virtual ~IPlayerObstacle() = default;
    virtual void OnCrashToPlayer(engine::Transform* playerTrans) = 0;
};

}  // namespace Orvik
