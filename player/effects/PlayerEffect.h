#pragma once
// The car's sounds, sights and vibrations in answer to its own events: the brake squeal while braking,
// the crash thud and smoke in the skin's colours, the goal fanfare, the power-up's headlight, zoom and
// speed streaks, the barrier after a revival, a landing felt harder after a long flight, and the power-up
// blast that launches the traffic around the car.

#include <vector>

#include "engine/core/Object.h"
#include "player/core/ActorEffect.h"

namespace engine {
class AudioClip;
class Collider;
class Light;
}  // namespace engine

namespace Orvik {

class BaseEffect;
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
          explodeRange(other.explodeRange),
          explodeEffect(other.explodeEffect),
          barrierEffect(other.barrierEffect),
          crashEffect(other.crashEffect),
          speedyEffect(other.speedyEffect),
          frontlight(other.frontlight),
          frontlightIntensityScale(other.frontlightIntensityScale) {}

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
    void PowerUp();
    void BecomeNormal();
    void Reactivate();
    // A praise from the pool, a little ahead of the car.
    void OnPraise();

    // Scene values: the clips, owned by the resources.
    engine::AudioClip* impactSound = nullptr;
    engine::AudioClip* brakeSound = nullptr;
    engine::AudioClip* crashSound = nullptr;
    engine::AudioClip* goalSound = nullptr;
    // Diameter of the power-up blast.
    float explodeRange = 5;
    // Scene values: the effects and the headlight, on the car's children (or anywhere in the scene).
    engine::Ref<BaseEffect> explodeEffect;
    engine::Ref<BaseEffect> barrierEffect;
    engine::Ref<BaseEffect> crashEffect;
    engine::Ref<BaseEffect> speedyEffect;
    engine::Ref<engine::Light> frontlight;
    // Our lights are brighter than the intensities the effect sets are meant for: they are scaled by this.
    float frontlightIntensityScale = 1.0f;

    void OnCloned(const engine::CloneMap& map) override;

    static constexpr float kVolume = 0.8f;
    static constexpr float kPraiseAhead = 4.0f;
    // Flights longer than this land with a medium vibration, shorter ones with a light one.
    static constexpr float kLongFlightSeconds = 2.0f;
    // The power-up's zoom: in to 50°, back out to 45°, each over this.
    static constexpr float kZoomSeconds = 0.25f;

  private:
    void Play(engine::AudioClip* clip);
    void StopBrakeSound();
    void PlayCrashEffect();

    PlayerProvider* provider = nullptr;
    double timer = 0;
    std::vector<engine::Collider*> blastBuffer;
};

}  // namespace Orvik
