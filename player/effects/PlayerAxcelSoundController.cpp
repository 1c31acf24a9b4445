/*
 * Fades a looping engine sound in and out on the car's activate, reactivate and deactivate events.
 * Awake readies the source, silent at first, and Prepare subscribes to the car. Both fades share
 * one coroutine handle, so starting either one ends the other. While the engine runs, Update
 * steers the pitch by speed; once a stop begins, the pitch belongs to the stop fade alone.
 */
#include "player/effects/PlayerAxcelSoundController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/core/Config.h"
#include "player/core/PlayerModel.h"
#include "player/core/PlayerProvider.h"
#include "skins/CarSkin.h"

namespace Orvik {

void PlayerAxcelSoundController::Awake() {
    source = GetComponent<engine::AudioSource>();
    if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
    engine::AudioSource* s = source.get();
    s->loop = true;
    s->playOnAwake = false;
    s->spatialBlend = 0;
    s->volume = 0;
    s->pitch = minPitch;
}

// Each call adds another set of handlers that hold this component by plain pointer, so call it
// once per car and keep the component alive as long as the events can be raised.
void PlayerAxcelSoundController::Prepare(PlayerProvider* owner) {
    provider = owner;
    owner->onActivateAction += [this] { StartAxcel(); };
    owner->onReactivateAction += [this] { RestartAxcel(); };
    owner->onDeactivateAction += [this](MapObject*, float) { StopAxcel(); };
}

bool PlayerAxcelSoundController::Enabled() const {
    // The player's sound switch silences the engine like every other sound.
    Config* config = engine::GameObject::FindObjectOfType<Config>();
    // Without a Config in the scene the sound counts as switched on.
    return !config || config->CanPlaySound();
}

float PlayerAxcelSoundController::TargetPitch() const {
    // The clamp keeps the pitch between the two limits; with the defaults, half speed gives 0.3 +
    // 0.3 × 0.5 = 0.45, and no car means idle pitch.
    const float rate = provider ? std::clamp(provider->CurrentSpeedRate(), 0.0f, 1.0f) : 0.0f;
    return minPitch + (maxPitch - minPitch) * rate;
}

void PlayerAxcelSoundController::StartAxcel() {
    AxcelStart(0.0f, minPitch);
}

void PlayerAxcelSoundController::RestartAxcel() {
    StartAxcel();
}

void PlayerAxcelSoundController::StopAxcel() {
    // Without this, a second stop would start another fade on a source that is already fading or
    // silent.
    if (!running) return;
    AxcelStop();
}

void PlayerAxcelSoundController::AxcelStart(float startVolume, float startPitch) {
    engine::AudioSource* s = source.get();
    engine::AudioClip* clip = engineClip;
    PlayerModel* model = provider ? provider->GetPlayerModel() : nullptr;
    if (CarSkin* skin = model ? model->MyCarSkin() : nullptr; skin && skin->engineSound)
        clip = skin->engineSound;
    // Checked before anything is touched: a refused start leaves the current clip and any fade in
    // progress as they were.
    if (!s || !clip || !Enabled()) return;
    // Both fades write the volume every frame, so an unfinished one has to end first.
    if (fadeCor.IsRunning()) StopCoroutine(fadeCor);
    s->clip = clip;
    s->volume = startVolume;
    s->pitch = startPitch;
    if (!s->isPlaying()) s->Play();
    running = true;
    fadeCor = StartCoroutine(FloatLerp(kStartSeconds, [this, startVolume](float t) {
        // Halfway through the fade t² is 0.25, so the engine comes in softly and gains most of its
        // volume late.
        if (engine::AudioSource* src = source.get()) src->volume = startVolume + (1 - startVolume) * t * t;
    }));
}

void PlayerAxcelSoundController::AxcelStop() {
    engine::AudioSource* s = source.get();
    if (!s) return;
    if (fadeCor.IsRunning()) StopCoroutine(fadeCor);
    // Cleared before the fade starts, or Update would keep pulling the pitch toward the speed
    // against it.
    running = false;
    // Starts from the present values, so a stop in the middle of the fade-in goes on from there
    // without a jump.
    const float fromVolume = s->volume, fromPitch = s->pitch;
    fadeCor = StartCoroutine(FloatLerp(kStopSeconds, [this, fromVolume, fromPitch](float t) {
        engine::AudioSource* src = source.get();
        if (!src) return;
        src->volume = fromVolume * (1 - t * t);
        const float eased = 1 - (1 - t) * (1 - t);
        src->pitch = fromPitch + (minPitch - fromPitch) * eased;
        if (t >= 1) src->Stop();
    }));
}

engine::Routine PlayerAxcelSoundController::FloatLerp(float duration, std::function<void(float)> action) {
    float t = 0;
    // The floor keeps a zero duration from dividing by zero.
    const float d = std::max(duration, 0.001f);
    while (true) {
        // A frame rarely lands exactly on the end, hence the closing call with 1. For 0.5 s and
        // frames of 0.2 s the action gets 0, 0.4, 0.8 and then 1.
        if (t > d) {
            action(1.0f);
            co_return;
        }
        action(t / d);
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
}

void PlayerAxcelSoundController::Update() {
    engine::AudioSource* s = source.get();
    if (!running || !s) return;
    // Eased toward the speed's pitch, so a press or a release sweeps the engine rather than jumping.
    const float k = std::clamp(pitchFollowRate * engine::Time::deltaTime(), 0.0f, 1.0f);
    // At 60 frames a second k is 6 / 60 = 0.1, a tenth of the remaining gap per frame; the clamp
    // stops a frame longer than 1/6 s from overshooting.
    s->pitch += (TargetPitch() - s->pitch) * k;
}

}  // namespace Orvik
