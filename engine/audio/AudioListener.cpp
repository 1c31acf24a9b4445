/*
 * Joins the current audio system while enabled and remembers which one, so that disabling or
 * destroying it leaves that same system even if another has become current. The static volume
 * calls use the current system; without one, the volume reads 1 and setting it does nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Math.h"

namespace engine {

AudioListener::~AudioListener() {
    if (system_) system_->Remove(this);
}

float AudioListener::volume() {
    AudioSystem* s = AudioSystem::Current();
    return s ? s->masterVolume() : 1.0f;
}

void AudioListener::SetVolume(float value) {
    if (AudioSystem* s = AudioSystem::Current()) s->SetMasterVolume(value);
}

void AudioListener::OnEnable() {
    if (system_) return;
    system_ = AudioSystem::Current();
    if (system_) system_->Add(this);
}

void AudioListener::OnDisable() {
    if (system_) system_->Remove(this);
    system_ = nullptr;
}

}  // namespace engine
