/*
 * Simulates playback by arithmetic alone: a buffer is only its length in seconds, and a voice is a
 * state and an offset that Update advances. A voice's buffer id is either 0 or one that exists,
 * because SetBuffer checks it and DestroyBuffer detaches it; the lookups in Update and SetOffset
 * rely on this. Calls with an unknown voice id change nothing, and queries then give a stopped,
 * zero or null answer.
 */
#include "platform/audio/null/NullAudioServer.h"

#include <algorithm>
#include <cmath>

namespace platform {

NullAudioServer::NullAudioServer(int maxVoices) : maxVoices_(maxVoices) {
    // A negative limit must not reach the cast, where it would turn into a huge reservation.
    // CreateVoice refuses every voice under such a limit.
    voices_.reserve(static_cast<size_t>(maxVoices > 0 ? maxVoices : 0));
}

NullAudioServer::Voice* NullAudioServer::Find(AudioVoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}
const NullAudioServer::Voice* NullAudioServer::Find(AudioVoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

AudioBufferId NullAudioServer::CreateBuffer(const float* samples, size_t count, int frequency) {
    if (frequency <= 0 || (count > 0 && !samples)) return 0;
    const AudioBufferId id = nextId_++;
    // The samples themselves are not kept: 22050 of them at 44100 Hz are stored as 0.5 seconds.
    buffers_[id] = static_cast<double>(count) / frequency;
    return id;
}

void NullAudioServer::DestroyBuffer(AudioBufferId buffer) {
    // Voices on this buffer are detached and rewound but keep their parameters and start count.
    for (auto& [id, v] : voices_)
        if (v.buffer == buffer) v = Voice{0, v.params, VoiceState::Stopped, 0, v.starts};
    buffers_.erase(buffer);
}

AudioVoiceId NullAudioServer::CreateVoice() {
    if (static_cast<int>(voices_.size()) >= maxVoices_) return 0;
    const AudioVoiceId id = nextId_++;
    voices_[id] = Voice{};
    return id;
}

void NullAudioServer::DestroyVoice(AudioVoiceId voice) {
    voices_.erase(voice);
}

void NullAudioServer::SetBuffer(AudioVoiceId voice, AudioBufferId buffer) {
    Voice* v = Find(voice);
    if (!v) return;
    v->buffer = buffers_.count(buffer) ? buffer : 0;
    v->state = VoiceState::Stopped;
    v->offset = 0;
}

void NullAudioServer::SetParams(AudioVoiceId voice, const VoiceParams& params) {
    if (Voice* v = Find(voice)) v->params = params;
}

void NullAudioServer::Play(AudioVoiceId voice) {
    Voice* v = Find(voice);
    if (!v || !v->buffer) return;
    // Only a resume keeps the offset and leaves the count alone: play, pause, play gives one
    // start, while play, play gives two.
    if (v->state != VoiceState::Paused) {
        v->offset = 0;
        ++v->starts;
    }
    v->state = VoiceState::Playing;
}

void NullAudioServer::Pause(AudioVoiceId voice) {
    Voice* v = Find(voice);
    // A stopped voice must not become paused, or the next Play would count as a resume and not as
    // a start.
    if (v && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

void NullAudioServer::Stop(AudioVoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->state = VoiceState::Stopped;
        v->offset = 0;
    }
}

VoiceState NullAudioServer::State(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->state : VoiceState::Stopped;
}

float NullAudioServer::Offset(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? static_cast<float>(v->offset) : 0.0f;
}

void NullAudioServer::SetOffset(AudioVoiceId voice, float seconds) {
    Voice* v = Find(voice);
    if (!v || !v->buffer || !std::isfinite(seconds)) return;
    const double length = buffers_.at(v->buffer);
    v->offset = seconds < 0 ? 0.0 : (seconds > length ? length : seconds);
}

void NullAudioServer::Update(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    for (auto& [id, v] : voices_) {
        if (v.state != VoiceState::Playing) continue;
        const double length = buffers_.at(v.buffer);
        const double pitch = v.params.pitch > 0 ? v.params.pitch : 0.0;
        v.offset += seconds * pitch;
        if (v.offset < length) continue;
        // A loop carries the overshoot on: in a 1 s buffer, 0.9 s plus 0.2 s gives 0.1 s. The
        // length check keeps fmod from dividing by zero, so an empty buffer stops even when
        // looping.
        if (v.params.loop && length > 0) {
            v.offset = std::fmod(v.offset, length);
        } else {
            v.state = VoiceState::Stopped;
            v.offset = 0;
        }
    }
}

const VoiceParams* NullAudioServer::params(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? &v->params : nullptr;
}

AudioBufferId NullAudioServer::buffer(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->buffer : 0;
}

int NullAudioServer::starts(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->starts : 0;
}

std::vector<AudioVoiceId> NullAudioServer::PlayingVoices() const {
    std::vector<AudioVoiceId> out;
    for (const auto& [id, v] : voices_)
        if (v.state == VoiceState::Playing) out.push_back(id);
    // The map has no useful order, but ids are handed out in rising order, so sorting restores the
    // order of creation.
    std::sort(out.begin(), out.end());
    return out;
}

double NullAudioServer::bufferLength(AudioBufferId buffer) const {
    auto it = buffers_.find(buffer);
    return it == buffers_.end() ? 0.0 : it->second;
}

}  // namespace platform
