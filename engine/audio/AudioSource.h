#pragma once
// A sound player on a scene object, with the engine's usual settings. The clip plays with Play (one voice:
// Play again restarts it); PlayOneShot layers further sounds over it with the source's current settings.
// Everything the source plays follows its object; the AudioSystem works out the mix each frame from the
// settings below, so changing them while a sound plays takes effect that frame.

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioSystem;

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Behaviour {
  public:
    static constexpr int kMaxOneShots = 8;

    AudioSource() = default;
    // A copy (Instantiate) takes the settings, not what is playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    Ref<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate; the engine's range is up to 3
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;     // plays the clip whenever the source becomes enabled
    float spatialBlend = 0.0f;   // 0 plays flat (2D), 1 fully placed in the world (3D)
    float dopplerLevel = 1.0f;   // 0..5
    float spread = 0.0f;         // degrees 0..360: how far the sound spreads around the listener
    float minDistance = 1.0f;    // full volume inside this distance
    float maxDistance = 500.0f;  // roll-off ends here
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    // Custom roll-off: volume over distance / maxDistance (0..1). Empty: falls linearly from 1 to 0.
    AnimationCurve customRolloffCurve;

    // Restarts the clip from the beginning.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays the clip once more over whatever is playing, at volume x volumeScale. With all
    // kMaxOneShots layers busy the oldest is cut.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);

    // The clip or a one-shot is audible (a paused source is not playing).
    bool isPlaying() const;
    // Seconds into the clip while it plays or is paused; otherwise into the newest playing one-shot; else 0.
    float time() const;
    // Moves the playing (or paused) clip to that point.
    void SetTime(float seconds);

    // The gain a 3D source gets at this distance from the listener, before volume and the 2D/3D blend.
    float RolloffAt(float distance) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioSystem;
    struct OneShot {
        uint32_t voice = 0;
        uint32_t buffer = 0;
        float volumeScale = 1.0f;
        uint64_t serial = 0;  // start order, for cutting the oldest
    };
    bool Ready(const char* what);
    void ReleaseVoices();
    // Called by the system each frame (and at once when a sound starts).
    void Sync(float rolloffGain, float dopplerPitch, Vector3 pan);

    AudioSystem* system_ = nullptr;
    uint32_t voice_ = 0;
    uint32_t voiceBuffer_ = 0;
    bool paused_ = false;
    std::array<OneShot, kMaxOneShots> oneShots_{};
    uint64_t nextSerial_ = 1;
    Vector3 lastPosition_;
    Vector3 velocity_;
    bool hasLastPosition_ = false;
};

}  // namespace engine
