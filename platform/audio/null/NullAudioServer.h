#pragma once
// A sound server without a device: voices play by the frame clock it is given, so headless runs and
// tests see voices start, advance, loop and finish exactly as the game's frames go by. It also keeps
// what it was told, for tests.

#include <unordered_map>
#include <vector>

#include "platform/audio/AudioServer.h"

namespace platform {

class NullAudioServer final : public AudioServer {
  public:
    explicit NullAudioServer(int maxVoices = 256);

    const char* name() const override { return "null"; }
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
    void SetMasterGain(float gain) override { masterGain_ = gain; }
    void Update(double seconds) override;

    // Inspection.
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    int bufferCount() const { return static_cast<int>(buffers_.size()); }
    // The voice's last parameters; null for an unknown voice.
    const VoiceParams* params(AudioVoiceId voice) const;
    AudioBufferId buffer(AudioVoiceId voice) const;
    // Times Play started the voice from the beginning.
    int starts(AudioVoiceId voice) const;
    float masterGain() const { return masterGain_; }
    // Voices now playing, in the order they were created.
    std::vector<AudioVoiceId> PlayingVoices() const;
    // Seconds of the buffer's audio.
    double bufferLength(AudioBufferId buffer) const;

  private:
    struct Voice {
        AudioBufferId buffer = 0;
        VoiceParams params;
        VoiceState state = VoiceState::Stopped;
        double offset = 0;
        int starts = 0;
    };
    Voice* Find(AudioVoiceId id);
    const Voice* Find(AudioVoiceId id) const;

    int maxVoices_;
    uint32_t nextId_ = 1;
    std::unordered_map<AudioBufferId, double> buffers_;  // length in seconds
    std::unordered_map<AudioVoiceId, Voice> voices_;
    float masterGain_ = 1.0f;
};

}  // namespace platform
