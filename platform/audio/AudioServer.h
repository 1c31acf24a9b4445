#pragma once
// The sound server the engine's audio facade talks to. It knows buffers of mono samples and voices that
// play one buffer each; distance, roll-off, Doppler and 2D/3D blending are worked out by the engine, which
// hands each voice its final gain, pitch and a direction relative to the listener. So every server plays
// the same mix, and the headless one can be checked without a device.

#include <cstddef>
#include <cstdint>

namespace platform {

using AudioBufferId = uint32_t;  // 0 is "none"
using AudioVoiceId = uint32_t;   // 0 is "none"

enum class VoiceState { Stopped = 0, Playing = 1, Paused = 2 };

struct VoiceParams {
    float gain = 1.0f;   // 0..1, attenuation already applied
    float pitch = 1.0f;  // playback rate, > 0
    bool loop = false;
    // Where the sound comes from relative to the listener: x right, y up, z forward. The length (0..1) is
    // how directional it is: 0 plays centred, 1 fully from that direction.
    float panX = 0.0f, panY = 0.0f, panZ = 0.0f;
};

class AudioServer {
  public:
    virtual ~AudioServer();

    // For logs: "openal", "null".
    virtual const char* name() const = 0;

    // Copies mono samples in -1..1 (values outside are clamped). 0 when the server cannot take it.
    virtual AudioBufferId CreateBuffer(const float* samples, size_t count, int frequency) = 0;
    // Voices playing the buffer stop first.
    virtual void DestroyBuffer(AudioBufferId buffer) = 0;

    // 0 when the server has no voice left.
    virtual AudioVoiceId CreateVoice() = 0;
    virtual void DestroyVoice(AudioVoiceId voice) = 0;
    // Stops the voice and rewinds it; 0 detaches the buffer.
    virtual void SetBuffer(AudioVoiceId voice, AudioBufferId buffer) = 0;
    virtual void SetParams(AudioVoiceId voice, const VoiceParams& params) = 0;
    // From the start when stopped or playing, from where it was when paused. Nothing without a buffer.
    virtual void Play(AudioVoiceId voice) = 0;
    virtual void Pause(AudioVoiceId voice) = 0;
    // Stops and rewinds.
    virtual void Stop(AudioVoiceId voice) = 0;
    virtual VoiceState State(AudioVoiceId voice) const = 0;
    // Seconds into the buffer.
    virtual float Offset(AudioVoiceId voice) const = 0;
    virtual void SetOffset(AudioVoiceId voice, float seconds) = 0;

    virtual void SetMasterGain(float gain) = 0;
    // Once per frame with the frame's duration. The null server plays by this clock; device servers play
    // in real time and ignore it.
    virtual void Update(double seconds) = 0;
};

}  // namespace platform
