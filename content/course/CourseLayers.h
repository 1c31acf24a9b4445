#pragma once
// The physics layers the course relies on by name: floors, obstacles and the player's car.

namespace content {

class CourseLayers {
  public:
    // Names "Floor", "Obstacle" and "Player" on free layers unless some other part named them already.
    static void Ensure();
};

}  // namespace content
