#pragma once
// The sound server on OpenAL Soft. The listener stays at the origin; every voice is placed relative to it
// by the direction the engine computed, with OpenAL's own attenuation and Doppler switched off.
// ALSOFT_DRIVERS=null plays into nothing, ALSOFT_DRIVERS=wave (with a wave file set in the alsoft
// configuration) records the mix, for machines without a sound card.

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioServer.h"

namespace platform {

class OpenAlAudioServer final : public AudioServer {
  public:
    // Opens the default device; null with the reason in `error` when there is none.
    static std::unique_ptr<OpenAlAudioServer> Create(std::string* error = nullptr);
    // A device that plays into memory instead of a sound card: nothing is heard and nothing plays until
    // Render is asked for samples, so a test can listen to exactly what OpenAL mixes.
    static std::unique_ptr<OpenAlAudioServer> CreateLoopback(int frequency, std::string* error = nullptr);
    ~OpenAlAudioServer() override;
    OpenAlAudioServer(const OpenAlAudioServer&) = delete;
    OpenAlAudioServer& operator=(const OpenAlAudioServer&) = delete;

    const char* name() const override { return "openal"; }
    AudioBufferId CreateBuffer(const float* samples, size_t count, int frequency) override;
    void DestroyBuffer(AudioBufferId buffer) override;
    AudioVoiceId CreateVoice() override;
    void DestroyVoice(AudioVoiceId voice) override;
    void SetBuffer(AudioVoiceId voice, AudioBufferId buffer) override;
    void SetParams(AudioVoiceId voice, const VoiceParams& params) override;
    void Play(AudioVoiceId voice) override;
    void Pause(AudioVoiceId voice) override;
    void Stop(AudioVoiceId voice) override;
    VoiceState State(AudioVoiceId voice) const override;
    float Offset(AudioVoiceId voice) const override;
    void SetOffset(AudioVoiceId voice, float seconds) override;
    void SetMasterGain(float gain) override;
    void Update(double) override {}

    // The device OpenAL opened, for the log.
    const std::string& deviceName() const { return deviceName_; }
    // A loopback device's next `frames` frames of the mix, as interleaved left and right samples
    // (2 × frames floats). Empty for a device that plays on its own.
    std::vector<float> Render(int frames);

  private:
    OpenAlAudioServer() = default;
    // Makes the context on an opened device and the listener every voice is placed against.
    static std::unique_ptr<OpenAlAudioServer> Start(void* device, const int* attributes, std::string* error);
    bool HasVoice(AudioVoiceId voice) const { return voices_.count(voice) != 0; }

    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    bool sourceRadius_ = false;
    bool loopback_ = false;
    std::string deviceName_;
    std::unordered_set<AudioVoiceId> voices_;
    std::unordered_set<AudioBufferId> buffers_;
};

}  // namespace platform
