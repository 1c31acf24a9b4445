/*
 * Answers the car's events with sound, vibration and the power-up blast. Prepare ties each handler
 * to its event, and the sounds go through Play to the sound manager as effects. The brake sound is
 * the one that also gets stopped, by the end of braking or by a deactivation. Jump and landing
 * share timer, which holds the take-off time.
 */
#include "player/effects/PlayerEffect.h"

#include "course/environment/MapModel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/core/MapObject.h"
#include "player/core/PlayerProvider.h"
#include "ui/sound/OrvikVibration.h"
#include "ui/sound/SoundManager.h"

namespace Orvik {

void PlayerEffect::Prepare(PlayerProvider* owner) {
    provider = owner;
    provider->onBrakeAction += [this](float rate) { OnBrake(rate); };
    provider->onEndBrakeAction += [this](bool isMove) { OnEndBrake(isMove); };
    provider->onDeactivateAction += [this](MapObject* opp, float rate) { Deactivate(opp, rate); };
    provider->onGoalAction += [this] { OnGoal(); };
    provider->onBlowUpAction += [this] { PlayBlowUpEffect(); };
    provider->onCrashedWallAction += [this] { OnCrashedWall(); };
    provider->onCrashedObstacleAction += [this] { OnCrashedObstacle(); };
    provider->onJumpAction += [this] { OnJump(); };
    provider->onLandAction += [this] { OnLand(); };
}

void PlayerEffect::Play(engine::AudioClip* clip) {
    if (!clip) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->Play(SoundType::SE, clip, SoundManager::Space::TwoD, 0, kVolume);
}

// Stops the sound by its clip's name, since Play keeps no handle to what it started.
void PlayerEffect::StopBrakeSound() {
    if (!brakeSound) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->Stop(SoundType::SE, brakeSound->name());
}

void PlayerEffect::OnBrake(float) {
    // Past the goal the car drives on by itself: a lifted finger is no brake.
    if (provider && provider->MyState() == ActorState::State::Goal) return;
    Play(brakeSound);
}

void PlayerEffect::OnEndBrake(bool) {
    StopBrakeSound();
}

void PlayerEffect::Deactivate(MapObject*, float) {
    StopBrakeSound();
}

void PlayerEffect::PlayBlowUpEffect() {
    const uint32_t mask = engine::LayerMask::GetMask({"Obstacle"});
    // The physics query takes a radius, so the default range of 5 reaches 2.5 units from the car's
    // position.
    engine::Physics::OverlapSphereNonAlloc(transform()->position(), explodeRange * 0.5f, blastBuffer, mask);
    for (engine::Collider* c : blastBuffer) {
        // Colliders without a MapModel, or whose model has no placed object, are passed over.
        auto* model = c->gameObject()->GetComponent<MapModel>();
        if (MapObject* obj = model ? model->MapObj() : nullptr) obj->Lanch();
    }
    if (OrvikVibration* vibration = OrvikVibration::Instance()) vibration->SuccessVibrate();
    Play(impactSound);
}

void PlayerEffect::OnCrashedWall() {
    Play(crashSound);
}

void PlayerEffect::OnCrashedObstacle() {
    Play(crashSound);
}

void PlayerEffect::OnGoal() {
    Play(goalSound);
}

void PlayerEffect::OnJump() {
    timer = engine::Time::time();
}

void PlayerEffect::OnLand() {
    OrvikVibration* vibration = OrvikVibration::Instance();
    if (!vibration) return;
    // Relies on OnJump having set timer: a landing 2.5 seconds after take-off gives the medium
    // vibration, one at exactly 2 seconds the light one.
    if (engine::Time::time() - timer > kLongFlightSeconds)
        vibration->MediumVibrate();
    else
        vibration->LightVibrate();
}

}  // namespace Orvik
