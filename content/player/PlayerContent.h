#pragma once
// The player's car as the game scene gets it: its low-poly model under "Models/Player", and the car
// object itself with its rigid body, its components and its near-miss trigger.

namespace engine {
struct Vector3;
}

namespace Orvik {
class PlayerProvider;
}

namespace content {

class PlayerContent {
  public:
    static constexpr const char* PlayerModelPath = "Models/Player";

    // The car model template; safe to call again (the last registration wins).
    static void Register();
    // Adds the car to the scene being built, standing at `position` and facing the course.
    static Orvik::PlayerProvider* AddToScene(const engine::Vector3& position);
};

}  // namespace content
