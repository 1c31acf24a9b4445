/*
 * Works out gain, pitch and pan for the sources that hold a voice and hands them to the sound
 * server it owns. In Render the listener's velocity comes first, then each source's velocity, and
 * then Place combines the two; EndFrame advances the server by the same frame time. Sources and
 * listeners are held as raw pointers through Add and Remove, and the destructor clears their
 * pointers back to the system. Uploaded clips are cached by instance id for as long as the clip's
 * life token holds.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "platform/audio/AudioServer.h"
#include "platform/audio/null/NullAudioServer.h"
#include "platform/audio/openal/OpenAlAudioServer.h"

namespace engine {

namespace {
// Beyond these the pitch shift of a teleporting object (a pooled car placed anew) would be absurd.
constexpr float kMaxDopplerSpeed = AudioSystem::kSpeedOfSound * 0.5f;
// With both speeds held to half the speed of sound, the ratio in Place can still run from 171.5 /
// 514.5, a third, to 3, so these tighter limits do take effect.
constexpr float kMinDopplerPitch = 0.5f;
constexpr float kMaxDopplerPitch = 2.0f;
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<platform::AudioServer> server) : server_(std::move(server)) {
    if (!server_) throw std::invalid_argument("AudioSystem: needs a sound server");
    sources_.reserve(256);
    listeners_.reserve(4);
}

AudioSystem::~AudioSystem() {
    // Voices are released before the buffers are destroyed, and both happen while server_ still
    // exists, since members are destroyed only after this body has run.
    for (AudioSource* s : sources_) {
        s->ReleaseVoices();
        s->system_ = nullptr;
    }
    for (AudioListener* l : listeners_) l->system_ = nullptr;
    for (auto& [id, cached] : buffers_)
        if (cached.buffer) server_->DestroyBuffer(cached.buffer);
}

std::unique_ptr<AudioSystem> AudioSystem::Create(bool headless) {
    if (!headless) {
        std::string error;
        // When the device does not open, control falls through to the null server below, with the
        // reason in the log.
        if (auto device = platform::OpenAlAudioServer::Create(&error)) {
            Debug::Log("audio: OpenAL on " + device->deviceName());
            return std::make_unique<AudioSystem>(std::move(device));
        }
        Debug::LogWarning("audio: " + error + "; the game plays without sound");
    }
    return std::make_unique<AudioSystem>(std::make_unique<platform::NullAudioServer>());
}

AudioSystem* AudioSystem::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetMasterVolume(float value) {
    masterVolume_ = Mathf::Clamp01(value);
    server_->SetMasterGain(masterVolume_);
}

void AudioSystem::Add(AudioSource* source) {
    // A source listed twice would have its velocity measured twice in Render, and the second pass
    // would see no movement and overwrite it with zero.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
    std::erase(sources_, source);
}

void AudioSystem::Add(AudioListener* listener) {
    // Erasing first moves a listener that is already known to the back, which is the one
    // listener() returns.
    std::erase(listeners_, listener);
    listeners_.push_back(listener);
    if (listeners_.size() > 1 && !warnedListeners_) {
        warnedListeners_ = true;
        Debug::LogWarning("There are " + std::to_string(listeners_.size()) +
                          " audio listeners in the scene. Please ensure there is always exactly one audio "
                          "listener in the scene.");
    }
}

void AudioSystem::Remove(AudioListener* listener) {
    std::erase(listeners_, listener);
}

uint32_t AudioSystem::BufferFor(const AudioClip* clip) {
    auto it = buffers_.find(clip->GetInstanceID());
    // The id alone is not enough: an entry whose clip has gone counts as a miss, and the sweep
    // below drops it.
    if (it != buffers_.end() && !it->second.life.expired()) return it->second.buffer;
    // Clips that are gone give their buffers back before a new one is made.
    for (auto e = buffers_.begin(); e != buffers_.end();) {
        if (e->second.life.expired()) {
            if (e->second.buffer) server_->DestroyBuffer(e->second.buffer);
            // The erase already yields the next entry, so the iterator advances only in the other
            // branch.
            e = buffers_.erase(e);
        } else {
            ++e;
        }
    }
    const auto& data = clip->data();
    const uint32_t buffer = server_->CreateBuffer(data.data(), data.size(), clip->frequency());
    if (!buffer) Debug::LogWarning("audio: the sound server could not take the clip '" + clip->name() + "'");
    // A refused clip is remembered too, so it is not offered again every time it is played.
    buffers_[clip->GetInstanceID()] = CachedBuffer{clip->lifeToken(), buffer};
    return buffer;
}

void AudioSystem::UpdateListener(float dt) {
    const AudioListener* l = listener();
    if (!l) {
        listenerPosition_ = Vector3::zero();
        listenerRotation_ = Quaternion::identity();
        listenerVelocity_ = Vector3::zero();
        // Forgetting the last listener makes the next one start with zero velocity.
        listenerLast_ = nullptr;
        return;
    }
    const Vector3 position = l->transform()->position();
    // A change of listener gives zero velocity for that frame; otherwise the gap between two
    // cameras would count as movement and bend the pitch.
    listenerVelocity_ =
        (l == listenerLast_ && dt > 0) ? (position - listenerLastPosition_) / dt : Vector3::zero();
    listenerLastPosition_ = position;
    listenerLast_ = l;
    listenerPosition_ = position;
    listenerRotation_ = l->transform()->rotation();
}

void AudioSystem::Place(AudioSource& s) {
    const float blend = Mathf::Clamp01(s.spatialBlend);
    float rolloff = 1.0f;
    float doppler = 1.0f;
    Vector3 pan;
    if (blend > 0.0f) {
        // The listener as it is now: a sound started in Update is placed against this frame's camera.
        const AudioListener* l = listener();
        listenerPosition_ = l ? l->transform()->position() : Vector3::zero();
        listenerRotation_ = l ? l->transform()->rotation() : Quaternion::identity();
        const Vector3 position = s.transform()->position();
        const Vector3 relative = Quaternion::Inverse(listenerRotation_) * (position - listenerPosition_);
        const float distance = relative.magnitude();
        // The blend moves the gain from 1 toward the roll-off: a roll-off of 0.2 at blend 0.5
        // gives 0.6.
        rolloff = Mathf::LerpUnclamped(1.0f, s.RolloffAt(distance), blend);
        // This close there is no usable direction to divide out, so pan and pitch keep their
        // starting values.
        if (distance > 1e-4f) {
            // A wide spread makes the sound come from all around instead of one direction.
            const float directional = 1.0f - Mathf::Clamp(s.spread, 0.0f, 180.0f) / 180.0f;
            // The pan is in the listener's own axes, and its length tells how directional the
            // sound is: a full 3D source with a spread of 90 gets length 0.5, and from 180 upward
            // it gets 0.
            pan = relative / distance * (blend * directional);
            const float level = Mathf::Clamp(s.dopplerLevel, 0.0f, 5.0f);
            if (level > 0.0f) {
                const Vector3 towardListener = (listenerPosition_ - position) / distance;
                // Positive means the source is approaching, while a positive vl below means the
                // listener is moving away. A source closing at 34.3 on a still listener gives 343
                // / 308.7, a pitch of about 1.11. The clamp also keeps the divisor at 171.5 or
                // more.
                const float vs = Mathf::Clamp(Vector3::Dot(s.velocity_, towardListener) * level,
                                              -kMaxDopplerSpeed, kMaxDopplerSpeed);
                const float vl = Mathf::Clamp(Vector3::Dot(listenerVelocity_, towardListener) * level,
                                              -kMaxDopplerSpeed, kMaxDopplerSpeed);
                const float shift = Mathf::Clamp((kSpeedOfSound - vl) / (kSpeedOfSound - vs),
                                                 kMinDopplerPitch, kMaxDopplerPitch);
                doppler = Mathf::LerpUnclamped(1.0f, shift, blend);
            }
        }
    }
    s.Sync(rolloff, doppler, pan);
}

void AudioSystem::Render() {
    const float dt = Time::unscaledDeltaTime();
    UpdateListener(dt);
    for (AudioSource* s : sources_) {
        const Vector3 position = s->transform()->position();
        // Velocity is tracked for silent sources too, so a sound that starts later has one at
        // once. The first frame has no earlier position and gives zero.
        s->velocity_ = (s->hasLastPosition_ && dt > 0) ? (position - s->lastPosition_) / dt : Vector3::zero();
        s->lastPosition_ = position;
        s->hasLastPosition_ = true;
        bool hasVoice = s->voice_ != 0;
        for (const auto& o : s->oneShots_) hasVoice = hasVoice || o.voice != 0;
        if (hasVoice) Place(*s);
    }
}

void AudioSystem::EndFrame() {
    server_->Update(Time::unscaledDeltaTime());
}

}  // namespace engine
