#pragma once
// The car's sounds and vibrations in answer to its own events: the brake squeal while braking, the crash
// thud and the goal fanfare, a landing felt harder after a long flight, and the power-up blast that
// launches the traffic around the car.

#include <vector>

#include "player/core/ActorEffect.h"

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine

namespace Orvik {

class MapObject;
class PlayerProvider;

class PlayerEffect : public ActorEffect {
  public:
    PlayerEffect() = default;
    PlayerEffect(const PlayerEffect& other)
        : ActorEffect(other),
          impactSound(other.impactSound),
          brakeSound(other.brakeSound),
          crashSound(other.crashSound),
          goalSound(other.goalSound),
          explodeRange(other.explodeRange) {}

    void Prepare(PlayerProvider* owner);
    void Init() override {}
    void OnBrake(float speedRate);
    void OnEndBrake(bool isMove);
    void Deactivate(MapObject* opp, float speedRate);
    void PlayBlowUpEffect();
    void OnCrashedWall();
    void OnCrashedObstacle();
    void OnGoal();
    void OnJump();
    void OnLand();

    // Scene values: the clips, owned by the resources.
    engine::AudioClip* impactSound = nullptr;
    engine::AudioClip* brakeSound = nullptr;
    engine::AudioClip* crashSound = nullptr;
    engine::AudioClip* goalSound = nullptr;
    // Diameter of the power-up blast.
    float explodeRange = 5;

    static constexpr float kVolume = 0.8f;
    // Flights longer than this land with a medium vibration, shorter ones with a light one.
    static constexpr float kLongFlightSeconds = 2.0f;

  private:
    void Play(engine::AudioClip* clip);
    void StopBrakeSound();

    PlayerProvider* provider = nullptr;
    double timer = 0;
    std::vector<engine::Collider*> blastBuffer;
};

}  // namespace Orvik
