#pragma once
// The game camera: behind and above the car, looking down the course with a vertical field of view of
// 45 degrees, so the car sits in the lower third of the portrait screen and the next crossings show.

namespace engine {
class GameObject;
}
namespace Orvik {
class PlayerProvider;
}

namespace content {

class CameraRig {
  public:
    // Where the camera starts for a car at the origin; the tracker keeps this offset.
    static constexpr float kHeight = 9.0f;
    static constexpr float kBehind = -9.0f;
    // Level enough that a car trailed at top speed still sits in the lower third, steep enough that a
    // standing car takes about four seconds to slip out of the bottom of the view.
    static constexpr float kPitch = 34.0f;
    static constexpr float kFieldOfView = 45.0f;

    // Places the camera object and gives it its camera, tracker, provider and actions; the camera
    // follows once the car is handed to it (or found at its first frame).
    static void Build(engine::GameObject* camera);
    // Hands the car to a built camera: it follows the car and tells it when it left the bottom of the view.
    static void FollowCar(engine::GameObject* camera, Orvik::PlayerProvider* car);
};

}  // namespace content
