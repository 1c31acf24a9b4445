#pragma once
// The engine's audio: owns the sound server, uploads clips to it, and after LateUpdate each frame places
// every playing source relative to the listener: distance roll-off, the 2D/3D blend, spread and Doppler
// are worked out here, so the null server hears exactly what a device would.
//
//   runtime.AddSystem(engine::AudioSystem::Create(headless));              // OpenAL, or null
//   runtime.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<platform::NullAudioServer>()));

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace platform {
class AudioServer;
}

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

class AudioSystem final : public EngineSystem {
  public:
    static constexpr float kSpeedOfSound = 343.0f;

    explicit AudioSystem(std::unique_ptr<platform::AudioServer> server);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Headless: the null server. Otherwise the OpenAL device, or the null server with a warning in the log
    // when no device opens.
    static std::unique_ptr<AudioSystem> Create(bool headless);
    // The current runtime's audio system; null when it has none.
    static AudioSystem* Current();

    platform::AudioServer& server() { return *server_; }
    // The listener sounds are heard from: the last one enabled; null when there is none.
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float value);

    void Render() override;
    void EndFrame() override;

  private:
    friend class AudioSource;
    friend class AudioListener;
    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    void Add(AudioListener* listener);
    void Remove(AudioListener* listener);
    // The server's buffer for the clip, uploaded on first use; 0 when the server refused it.
    uint32_t BufferFor(const AudioClip* clip);
    // Places one source against the current listener and pushes its voices' parameters.
    void Place(AudioSource& source);
    void UpdateListener(float dt);

    struct CachedBuffer {
        std::weak_ptr<const void> life;
        uint32_t buffer = 0;
    };
    std::unique_ptr<platform::AudioServer> server_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::unordered_map<int, CachedBuffer> buffers_;  // by clip instance id
    float masterVolume_ = 1.0f;
    bool warnedListeners_ = false;
    // The listener's pose this frame.
    Vector3 listenerPosition_;
    Quaternion listenerRotation_;
    Vector3 listenerVelocity_;
    Vector3 listenerLastPosition_;
    const AudioListener* listenerLast_ = nullptr;
};

}  // namespace engine
