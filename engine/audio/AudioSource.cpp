/*
 * Plays one main clip and a fixed set of overlapping one-shots through voices of the platform's
 * audio server. OnEnable joins the current audio system, which gives access to the server and to
 * the clips' buffers. Play and PlayOneShot create voices when first needed and keep them for reuse
 * until ReleaseVoices destroys them; a voice id of 0 means none. Sync writes gain, pitch and pan
 * to the voices. Without an audio system the calls do nothing audible.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "platform/audio/AudioServer.h"

namespace engine {

using platform::VoiceState;

// Only the settings are copied. If two sources shared voice ids, each would stop and destroy the
// other's sounds.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      mute(o.mute),
      playOnAwake(o.playOnAwake),
      spatialBlend(o.spatialBlend),
      dopplerLevel(o.dopplerLevel),
      spread(o.spread),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      rolloffMode(o.rolloffMode),
      customRolloffCurve(o.customRolloffCurve) {}

AudioSource::~AudioSource() {
    ReleaseVoices();
    if (system_) system_->Remove(this);
}

void AudioSource::OnEnable() {
    if (!system_) {
        system_ = AudioSystem::Current();
        if (system_) system_->Add(this);
    }
    // The object may have moved while it was disabled, so its last position no longer counts.
    hasLastPosition_ = false;
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Must run before system_ is cleared, since the server is reached through it; otherwise the
    // ids would be forgotten while the voices live on.
    ReleaseVoices();
    if (system_) system_->Remove(this);
    system_ = nullptr;
}

void AudioSource::OnDestroy() {
    OnDisable();
}

void AudioSource::ReleaseVoices() {
    if (system_) {
        platform::AudioServer& server = system_->server();
        if (voice_) server.DestroyVoice(voice_);
        for (OneShot& s : oneShots_)
            if (s.voice) server.DestroyVoice(s.voice);
    }
    voice_ = 0;
    voiceBuffer_ = 0;
    oneShots_.fill(OneShot{});
    paused_ = false;
}

bool AudioSource::Ready(const char* what) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(std::string("AudioSource.") + what + ": can not play a disabled audio source");
        return false;
    }
    // Without an audio system (tests of game logic) sources stay silent.
    return system_ != nullptr;
}

void AudioSource::Play() {
    if (!Ready("Play")) return;
    const AudioClip* c = clip.get();
    if (!c) return;
    platform::AudioServer& server = system_->server();
    if (!voice_) voice_ = server.CreateVoice();
    const uint32_t buffer = system_->BufferFor(c);
    if (!voice_ || !buffer) return;
    // A new clip needs its buffer attached, while the same clip is only stopped, so that Play
    // starts it over instead of resuming it.
    if (buffer != voiceBuffer_) {
        server.SetBuffer(voice_, buffer);
        voiceBuffer_ = buffer;
    } else {
        server.Stop(voice_);
    }
    paused_ = false;
    system_->Place(*this);
    server.Play(voice_);
}

void AudioSource::Stop() {
    // Clearing the flag makes a later UnPause do nothing. The voices are kept for the next Play.
    paused_ = false;
    if (!system_) return;
    platform::AudioServer& server = system_->server();
    if (voice_) server.Stop(voice_);
    for (OneShot& s : oneShots_)
        if (s.voice) server.Stop(s.voice);
}

void AudioSource::Pause() {
    if (!system_) return;
    platform::AudioServer& server = system_->server();
    if (voice_) server.Pause(voice_);
    for (OneShot& s : oneShots_)
        if (s.voice) server.Pause(s.voice);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!system_ || !paused_) return;
    paused_ = false;
    platform::AudioServer& server = system_->server();
    system_->Place(*this);
    // Only voices the server reports as paused go on, so a sound that had already ended is not
    // started again.
    if (voice_ && server.State(voice_) == VoiceState::Paused) server.Play(voice_);
    for (OneShot& s : oneShots_)
        if (s.voice && server.State(s.voice) == VoiceState::Paused) server.Play(s.voice);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarning("AudioSource.PlayOneShot was called with a null audio clip");
        return;
    }
    if (!Ready("PlayOneShot")) return;
    platform::AudioServer& server = system_->server();
    const uint32_t buffer = system_->BufferFor(oneShot);
    if (!buffer) return;
    // A free layer, else the oldest one is cut.
    OneShot* slot = nullptr;
    for (OneShot& s : oneShots_) {
        // A layer without a voice has not been used since the last release. A paused layer counts
        // as busy.
        if (!s.voice || server.State(s.voice) == VoiceState::Stopped) {
            slot = &s;
            break;
        }
    }
    // Serials grow with each one-shot, so of three busy layers numbered 7, 5 and 6 the one with 5
    // is cut.
    if (!slot)
        slot = &*std::min_element(oneShots_.begin(), oneShots_.end(),
                                  [](const OneShot& a, const OneShot& b) { return a.serial < b.serial; });
    if (!slot->voice) slot->voice = server.CreateVoice();
    if (!slot->voice) return;
    server.SetBuffer(slot->voice, buffer);
    slot->buffer = buffer;
    // Stored before the voice starts, because Sync works out the layer's gain from it.
    slot->volumeScale = volumeScale;
    slot->serial = nextSerial_++;
    system_->Place(*this);
    server.Play(slot->voice);
}

bool AudioSource::isPlaying() const {
    if (!system_) return false;
    const platform::AudioServer& server = system_->server();
    if (voice_ && server.State(voice_) == VoiceState::Playing) return true;
    for (const OneShot& s : oneShots_)
        if (s.voice && server.State(s.voice) == VoiceState::Playing) return true;
    return false;
}

float AudioSource::time() const {
    if (!system_) return 0.0f;
    const platform::AudioServer& server = system_->server();
    // The main voice comes first, even when paused; after it the latest one-shot that has not
    // stopped gives the time, and with neither the answer is 0.
    if (voice_ && server.State(voice_) != VoiceState::Stopped) return server.Offset(voice_);
    const OneShot* newest = nullptr;
    for (const OneShot& s : oneShots_)
        if (s.voice && server.State(s.voice) != VoiceState::Stopped && (!newest || s.serial > newest->serial))
            newest = &s;
    return newest ? server.Offset(newest->voice) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!system_ || !voice_) return;
    platform::AudioServer& server = system_->server();
    // A stopped voice is left alone, so a time set before Play has no effect.
    if (server.State(voice_) != VoiceState::Stopped) server.SetOffset(voice_, seconds);
}

float AudioSource::RolloffAt(float distance) const {
    // The small floors keep the divisions below away from zero and hold far beyond near even when
    // maxDistance is set below minDistance.
    const float near = std::max(minDistance, 1e-3f);
    const float far = std::max(maxDistance, near + 1e-3f);
    switch (rolloffMode) {
        case AudioRolloffMode::Linear: {
            const float start = std::max(minDistance, 0.0f);
            if (distance <= start) return 1.0f;
            if (distance >= far) return 0.0f;
            // With distances of 2 and 10, a listener 4 away gets (10 - 4) / (10 - 2) = 0.75.
            return (far - distance) / (far - start);
        }
        case AudioRolloffMode::Custom: {
            // The curve is read by the share of the far distance, so 5 out of 10 is looked up at
            // 0.5; an empty curve gives a straight fade.
            const float t = distance / far;
            if (customRolloffCurve.length() == 0) return Mathf::Clamp01(1.0f - t);
            return Mathf::Clamp01(customRolloffCurve.Evaluate(t));
        }
        case AudioRolloffMode::Logarithmic:
        default:
            // Inverse distance from the near distance on, held from the far distance on.
            if (distance <= near) return 1.0f;
            // With near 2 and far 10, a distance of 4 gives 0.5, and from 10 on the gain stays at
            // 0.2 rather than fading to silence.
            return near / std::min(distance, far);
    }
}

// Call it only while the source belongs to an audio system, as system_ is used without a check.
void AudioSource::Sync(float rolloffGain, float dopplerPitch, Vector3 pan) {
    platform::AudioServer& server = system_->server();
    platform::VoiceParams p;
    // Muting only sets the gain to zero, so the voices keep running and unmuting comes in partway
    // through the sound.
    const float base = mute ? 0.0f : Mathf::Clamp01(volume);
    // The limits apply to the source's own pitch; the Doppler factor comes after them and can
    // carry the result outside 0.01..3.
    p.pitch = std::clamp(pitch, 0.01f, 3.0f) * dopplerPitch;
    p.panX = pan.x;
    p.panY = pan.y;
    p.panZ = pan.z;
    if (voice_) {
        p.gain = base * rolloffGain;
        p.loop = loop;
        server.SetParams(voice_, p);
    }
    // One-shots play once even when the source itself loops.
    p.loop = false;
    for (const OneShot& s : oneShots_) {
        if (!s.voice) continue;
        // Clamped last, so a scale above 1 can make up for distance: volume 0.5, scale 3 and
        // rolloff 0.5 give 0.75. A negative scale counts as 0.
        p.gain = Mathf::Clamp01(base * std::max(s.volumeScale, 0.0f) * rolloffGain);
        server.SetParams(s.voice, p);
    }
}

}  // namespace engine
