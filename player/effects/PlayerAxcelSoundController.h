#pragma once
// The car's engine: a looping engine sound that fades in when the car sets off, whose pitch follows the
// speed (idle at minPitch, top speed at maxPitch), and that fades out and stops when the car crashes,
// parks or is left.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Orvik {

class PlayerProvider;

class PlayerAxcelSoundController : public engine::MonoBehaviour {
  public:
    PlayerAxcelSoundController() = default;
    PlayerAxcelSoundController(const PlayerAxcelSoundController& other)
        : engine::MonoBehaviour(other),
          minPitch(other.minPitch),
          maxPitch(other.maxPitch),
          engineClip(other.engineClip),
          pitchFollowRate(other.pitchFollowRate) {}

    void Prepare(PlayerProvider* owner);
    void StartAxcel();
    void RestartAxcel();
    void StopAxcel();
    // From startVolume to 1 over 1.2 s, along t².
    void AxcelStart(float startVolume, float startPitch);
    // Volume to 0 along t² and pitch to minPitch along 1 − (1 − t)², over 0.5 s; then the source stops.
    void AxcelStop();
    // The pitch the current speed asks for.
    float TargetPitch() const;
    engine::AudioSource* Source() const { return source.get(); }
    bool IsRunning() const { return running; }

    float minPitch = 0.3f;
    float maxPitch = 0.6f;
    // Scene value: the engine loop of the car's class.
    engine::AudioClip* engineClip = nullptr;
    // How quickly the pitch catches up with the speed, per second.
    float pitchFollowRate = 6.0f;

    static constexpr float kStartSeconds = 1.2f;
    static constexpr float kStopSeconds = 0.5f;

  protected:
    void Awake() override;
    void Update() override;

  private:
    // Every frame t += frame time and `action` gets t / duration (the first call at once); past the
    // duration it gets exactly 1 and the fade ends.
    engine::Routine FloatLerp(float duration, std::function<void(float)> action);
    bool Enabled() const;

    PlayerProvider* provider = nullptr;
    engine::Ref<engine::AudioSource> source;
    engine::Coroutine fadeCor;
    bool running = false;
};

}  // namespace Orvik
