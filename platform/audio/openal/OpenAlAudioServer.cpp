/*
 * Plays the engine's voices through OpenAL: each voice is a source and each buffer an OpenAL
 * buffer, with OpenAL's own names used as the ids. Create and CreateLoopback open a device and
 * pass it to Start, which makes the context current and switches off OpenAL's distance and Doppler
 * effects. The sets of voices and buffers record what this server made; calls with an id outside
 * them do nothing or give a neutral answer. OpenAL keeps an error until it is read, so methods
 * clear it before a call whose result they check.
 */
#include "platform/audio/openal/OpenAlAudioServer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {
ALCdevice* Device(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Context(void* p) {
    return static_cast<ALCcontext*>(p);
}
// Needed ahead of std::clamp, which lets a NaN through because every comparison with it is false.
float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
}  // namespace

std::unique_ptr<OpenAlAudioServer> OpenAlAudioServer::Create(std::string* error) {
    // A null name asks for the system's default device.
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (error) *error = "OpenAL could not open a sound device";
        return nullptr;
    }
    // Start takes over the device and closes it on failure, so there is nothing to clean up here.
    return Start(device, nullptr, error);
}

std::unique_ptr<OpenAlAudioServer> OpenAlAudioServer::CreateLoopback(int frequency, std::string* error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        if (error) *error = "OpenAL has no loopback device";
        return nullptr;
    }
    // Extension functions are fetched by name at run time, and a null pointer means the function
    // is not there.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device) {
        if (error) *error = "OpenAL could not open a loopback device";
        return nullptr;
    }
    if (frequency <= 0 || !supported || !supported(device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        // Start has not taken the device over yet, so it is closed here.
        alcCloseDevice(device);
        if (error) *error = "OpenAL's loopback device cannot render stereo floats at this frequency";
        return nullptr;
    }
    // No HRTF and no output limiter: the mix is the voices' samples as OpenAL resamples and pans them.
    const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                              ALC_STEREO_SOFT,
                              ALC_FORMAT_TYPE_SOFT,
                              ALC_FLOAT_SOFT,
                              ALC_FREQUENCY,
                              frequency,
                              ALC_HRTF_SOFT,
                              ALC_FALSE,
                              0};
    std::unique_ptr<OpenAlAudioServer> server = Start(device, attributes, error);
    // Render works only with this flag set, so a server on a real device never reaches the
    // loopback call.
    if (server) server->loopback_ = true;
    return server;
}

// Owns `opened` from the call on: on failure the context goes first, then the device. Null
// attributes leave the context's settings to OpenAL.
std::unique_ptr<OpenAlAudioServer> OpenAlAudioServer::Start(void* opened, const int* attributes,
                                                            std::string* error) {
    ALCdevice* device = Device(opened);
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        if (error) *error = "OpenAL could not create a context on the sound device";
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioServer> server(new OpenAlAudioServer());
    server->device_ = device;
    server->context_ = context;
    const ALCchar* name = nullptr;
    // Prefers the fuller device name where the extension offers it, and falls back to the basic
    // one.
    if (alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT"))
        name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
    if (!name) name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    server->deviceName_ = name ? name : "";
    // Asked only now because the query needs a current context.
    server->sourceRadius_ = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS");
    // Attenuation and Doppler are the engine's; OpenAL only pans.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    alListener3f(AL_POSITION, 0, 0, 0);
    alListener3f(AL_VELOCITY, 0, 0, 0);
    // The first three numbers are the direction looked in, -z, and the last three are up, +y.
    const ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, 1.0f);
    // Drops any error left by the set-up, so it is not blamed on a later call.
    alGetError();
    return server;
}

// Mixes the next `frames` frames and moves playback on by as much. The result is interleaved left
// and right: 512 frames give 1024 floats.
std::vector<float> OpenAlAudioServer::Render(int frames) {
    if (!loopback_ || frames <= 0) return {};
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(Device(device_), "alcRenderSamplesSOFT"));
    if (!render) return {};
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
    render(Device(device_), out.data(), frames);
    return out;
}

OpenAlAudioServer::~OpenAlAudioServer() {
    // The calls below act on the current context, so this server's must be current first.
    alcMakeContextCurrent(Context(context_));
    // Sources go before buffers, since a buffer still attached to a source cannot be deleted.
    for (AudioVoiceId v : voices_) {
        ALuint s = v;
        alSourceStop(s);
        alDeleteSources(1, &s);
    }
    for (AudioBufferId b : buffers_) {
        ALuint id = b;
        alDeleteBuffers(1, &id);
    }
    // Released before it is destroyed, and the device is closed last because the context belongs
    // to it.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context(context_));
    alcCloseDevice(Device(device_));
}

AudioBufferId OpenAlAudioServer::CreateBuffer(const float* samples, size_t count, int frequency) {
    if (frequency <= 0 || (count > 0 && !samples) || count > (1u << 30)) return 0;
    std::vector<int16_t> pcm(count);
    for (size_t i = 0; i < count; ++i) {
        // A NaN or infinite sample becomes silence.
        const float v = std::clamp(Finite(samples[i], 0.0f), -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in 16 bits: 1 gives 32767, -1 gives -32767, and 0.5
        // rounds to 16384.
        pcm[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR || id == 0) return 0;
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 frequency);
    if (alGetError() != AL_NO_ERROR) {
        // The name exists although the upload failed; it is given back and never enters buffers_.
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_.insert(id);
    return id;
}

void OpenAlAudioServer::DestroyBuffer(AudioBufferId buffer) {
    if (!buffers_.count(buffer)) return;
    // OpenAL refuses to delete a buffer a source still holds.
    for (AudioVoiceId v : voices_) {
        ALint attached = 0;
        alGetSourcei(v, AL_BUFFER, &attached);
        if (static_cast<AudioBufferId>(attached) == buffer) {
            // The source is stopped first because OpenAL does not change the buffer of a playing
            // or paused one.
            alSourceStop(v);
            alSourcei(v, AL_BUFFER, 0);
        }
    }
    ALuint id = buffer;
    alDeleteBuffers(1, &id);
    buffers_.erase(buffer);
    alGetError();
}

AudioVoiceId OpenAlAudioServer::CreateVoice() {
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    // Running out of sources shows up here as an error and is answered with 0.
    if (alGetError() != AL_NO_ERROR || s == 0) return 0;
    // Positions count from the listener, so the pan vector can be used directly as the source's
    // position.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    // With radius 1 a position shorter than 1 lies inside the source's extent, so the pan length
    // sets how far the sound spreads around the listener.
    if (sourceRadius_) alSourcef(s, AL_SOURCE_RADIUS, 1.0f);
    voices_.insert(s);
    return s;
}

void OpenAlAudioServer::DestroyVoice(AudioVoiceId voice) {
    if (!HasVoice(voice)) return;
    ALuint s = voice;
    alSourceStop(s);
    alDeleteSources(1, &s);
    voices_.erase(voice);
}

void OpenAlAudioServer::SetBuffer(AudioVoiceId voice, AudioBufferId buffer) {
    if (!HasVoice(voice)) return;
    alSourceStop(voice);
    alSourceRewind(voice);
    // An unknown buffer id is treated like 0 and leaves the voice without a buffer.
    alSourcei(voice, AL_BUFFER, buffers_.count(buffer) ? static_cast<ALint>(buffer) : 0);
    alGetError();
}

// Bad numbers fall back one by one: a non-finite gain mutes, a non-finite pitch plays at normal
// rate, and a non-finite axis counts as 0. A pitch of 0 or less becomes 1/64.
void OpenAlAudioServer::SetParams(AudioVoiceId voice, const VoiceParams& p) {
    if (!HasVoice(voice)) return;
    alSourcef(voice, AL_GAIN, std::clamp(Finite(p.gain, 0.0f), 0.0f, 1.0f));
    alSourcef(voice, AL_PITCH, std::clamp(Finite(p.pitch, 1.0f), 1.0f / 64.0f, 16.0f));
    alSourcei(voice, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    float x = Finite(p.panX, 0), y = Finite(p.panY, 0), z = Finite(p.panZ, 0);
    const float length = std::sqrt(x * x + y * y + z * z);
    // Longer vectors are cut to length 1: (3, 0, 4) becomes (0.6, 0, 0.8). `length` keeps the old
    // value 5, so the next block is skipped.
    if (length > 1.0f) x /= length, y /= length, z /= length;
    // Lengths up to 1e-4 count as centred and are not divided. Half right, (0.5, 0, 0), becomes
    // (1, 0, 0) here but stays as it is when there is a source radius.
    if (!sourceRadius_ && length > 1e-4f && length < 1.0f) {
        // Without a source radius OpenAL pans by direction only; keep the direction.
        x /= length, y /= length, z /= length;
    }
    // The engine's forward is +z, OpenAL's listener looks down -z.
    alSource3f(voice, AL_POSITION, x, y, -z);
    alGetError();
}

void OpenAlAudioServer::Play(AudioVoiceId voice) {
    if (!HasVoice(voice)) return;
    ALint buffer = 0;
    alGetSourcei(voice, AL_BUFFER, &buffer);
    if (buffer == 0) return;
    alSourcePlay(voice);
    alGetError();
}

void OpenAlAudioServer::Pause(AudioVoiceId voice) {
    // State answers Stopped for an unknown voice, so this one check covers that case too.
    if (State(voice) == VoiceState::Playing) alSourcePause(voice);
}

void OpenAlAudioServer::Stop(AudioVoiceId voice) {
    if (!HasVoice(voice)) return;
    alSourceStop(voice);
    // Rewinding puts the source in OpenAL's initial state, which State reports as Stopped.
    alSourceRewind(voice);
}

VoiceState OpenAlAudioServer::State(AudioVoiceId voice) const {
    if (!HasVoice(voice)) return VoiceState::Stopped;
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING  ? VoiceState::Playing
           : state == AL_PAUSED ? VoiceState::Paused
                                : VoiceState::Stopped;
}

float OpenAlAudioServer::Offset(AudioVoiceId voice) const {
    if (!HasVoice(voice)) return 0.0f;
    ALfloat seconds = 0;
    alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioServer::SetOffset(AudioVoiceId voice, float seconds) {
    if (!HasVoice(voice) || !std::isfinite(seconds)) return;
    ALint buffer = 0;
    alGetSourcei(voice, AL_BUFFER, &buffer);
    if (buffer == 0) return;
    ALint size = 0, frequency = 1;
    alGetBufferi(buffer, AL_SIZE, &size);
    alGetBufferi(buffer, AL_FREQUENCY, &frequency);
    // Samples are 16-bit mono, two bytes each: 88200 bytes at 44100 Hz make 1 second.
    const float length = frequency > 0 ? static_cast<float>(size / 2) / static_cast<float>(frequency) : 0.0f;
    // Held just short of the end, because OpenAL refuses an offset past the sound: 5 s into a 1 s
    // buffer becomes 0.9999. An empty buffer gives 0.
    alSourcef(voice, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, std::max(0.0f, length - 1e-4f)));
    alGetError();
}

// Uses the listener's gain, which scales every voice and leaves their own gains alone; a
// non-finite value means full volume.
void OpenAlAudioServer::SetMasterGain(float gain) {
    alListenerf(AL_GAIN, std::clamp(Finite(gain, 1.0f), 0.0f, 1.0f));
}

}  // namespace platform
