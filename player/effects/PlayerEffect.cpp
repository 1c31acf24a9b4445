/*
 * Turns the car's events into clips, particle effects, headlight changes, camera actions and
 * vibrations. Prepare stores the car and subscribes a handler for each event; OnPraise is not
 * among them and has to be called directly. Sounds go through the shared SoundManager by way of
 * Play, and the camera is looked up anew for each action. Effects, light, camera and managers are
 * all optional: whichever is absent is skipped and the rest of the reaction still happens.
 */
#include "player/effects/PlayerEffect.h"

#include "camera/CameraProvider.h"
#include "camera/effects/BaseEffect.h"
#include "course/environment/MapModel.h"
#include "course/pool/ObjectPutter.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "framework/core/MapObject.h"
#include "player/core/PlayerModel.h"
#include "player/core/PlayerProvider.h"
#include "skins/CarSkin.h"
#include "ui/sound/OrvikVibration.h"
#include "ui/sound/SoundManager.h"

namespace Orvik {

namespace {

// Looked for rather than made: a car without the game camera (a test) zooms and shakes nothing.
CameraProvider* GameCamera() {
    return engine::GameObject::FindObjectOfType<CameraProvider>();
}

}  // namespace

void PlayerEffect::OnCloned(const engine::CloneMap& map) {
    // The copied references still name the source car's effects and light, so each goes through
    // the clone map. A new effect reference has to be added both here and in the copy constructor.
    explodeEffect = map.Map(explodeEffect);
    barrierEffect = map.Map(barrierEffect);
    crashEffect = map.Map(crashEffect);
    speedyEffect = map.Map(speedyEffect);
    frontlight = map.Map(frontlight);
}

// Handlers add up with each call, so a second Prepare on the same car would play every reaction
// twice.
void PlayerEffect::Prepare(PlayerProvider* owner) {
    provider = owner;
    provider->onBrakeAction += [this](float rate) { OnBrake(rate); };
    provider->onEndBrakeAction += [this](bool isMove) { OnEndBrake(isMove); };
    provider->onBecomeNormalAction += [this] { BecomeNormal(); };
    provider->onPowerUpAction += [this] { PowerUp(); };
    provider->onDeactivateAction += [this](MapObject* opp, float rate) { Deactivate(opp, rate); };
    provider->onGoalAction += [this] { OnGoal(); };
    provider->onReactivateAction += [this] { Reactivate(); };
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

// The squeal is stopped by its clip's name, which is why an unset clip has to return first.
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

// A run can end with the finger already lifted, so the squeal is cut here as well as at the end of
// braking.
void PlayerEffect::Deactivate(MapObject*, float) {
    StopBrakeSound();
}

void PlayerEffect::PlayBlowUpEffect() {
    const uint32_t mask = engine::LayerMask::GetMask({"Obstacle"});
    // The query takes a radius while explodeRange is a diameter: the default 5 reaches 2.5 from
    // the car. The buffer is a member, so its storage can be reused from one blast to the next.
    engine::Physics::OverlapSphereNonAlloc(transform()->position(), explodeRange * 0.5f, blastBuffer, mask);
    for (engine::Collider* c : blastBuffer) {
        // Colliders on the obstacle layer that carry no MapModel, or whose model has no map
        // object, are passed over.
        auto* model = c->gameObject()->GetComponent<MapModel>();
        if (MapObject* obj = model ? model->MapObj() : nullptr) obj->Lanch();
    }
    if (BaseEffect* e = explodeEffect.get()) e->Play();
    if (OrvikVibration* vibration = OrvikVibration::Instance()) vibration->SuccessVibrate();
    Play(impactSound);
}

// Uses the skin's colour when the car has a skin and the effect's own look otherwise. Both kinds
// of crash come through here.
void PlayerEffect::PlayCrashEffect() {
    BaseEffect* e = crashEffect.get();
    if (!e) return;
    PlayerModel* model = provider ? provider->GetPlayerModel() : nullptr;
    if (CarSkin* skin = model ? model->MyCarSkin() : nullptr)
        e->PlayEffect(skin->ThemaColor());
    else
        e->Play();
}

void PlayerEffect::OnCrashedWall() {
    PlayCrashEffect();
    Play(crashSound);
    // Only the wall crash shakes the camera from here; doing the same for obstacles would shake it
    // twice.
    if (CameraProvider* camera = GameCamera()) camera->PlayAction(CameraFunctionType::SHAKE, {0.6f, 0.3f});
}

void PlayerEffect::OnCrashedObstacle() {
    // The obstacle shakes the camera itself.
    PlayCrashEffect();
    Play(crashSound);
}

void PlayerEffect::PowerUp() {
    if (engine::Light* light = frontlight.get()) {
        light->spotAngle = 50;
        // Twice the normal intensity, with a cone 10° wider; BecomeNormal sets both back, so the
        // two methods have to be changed together.
        light->intensity = 20 * frontlightIntensityScale;
    }
    if (CameraProvider* camera = GameCamera())
        camera->PlayAction(CameraFunctionType::ZOOM_IN, {kZoomSeconds, 50.0f});
    if (BaseEffect* e = speedyEffect.get()) e->Play();
}

void PlayerEffect::BecomeNormal() {
    if (engine::Light* light = frontlight.get()) {
        light->spotAngle = 40;
        light->intensity = 10 * frontlightIntensityScale;
    }
    if (CameraProvider* camera = GameCamera()) {
        // Power can run out within the 0.25 s of the zoom in, so that action is ended first and
        // the two zooms don't pull the view in opposite directions.
        camera->StopAction(CameraFunctionType::ZOOM_IN);
        camera->PlayAction(CameraFunctionType::ZOOM_OUT, {kZoomSeconds, 45.0f});
    }
    if (BaseEffect* e = speedyEffect.get()) e->Stop();
}

// The praise comes from the object pool and is placed in world space, 4 units along the car's
// forward direction. It shows only if the pool, its object, the effect on it and the car are all
// there.
void PlayerEffect::OnPraise() {
    ObjectPutter* putter = ObjectPutter::Instance();
    engine::Transform* node = putter ? putter->PutObject(SpawnerType::PraiseEffect) : nullptr;
    auto* praise = node ? node->GetComponent<BaseEffect>() : nullptr;
    if (praise && provider)
        praise->PlayEffect(provider->MyWorldPos() + provider->transform()->forward() * kPraiseAhead);
}

void PlayerEffect::Reactivate() {
    if (BaseEffect* e = barrierEffect.get()) e->PlayEffect(transform()->position());
}

void PlayerEffect::OnGoal() {
    Play(goalSound);
}

void PlayerEffect::OnJump() {
    // Remembers the take-off time, from which OnLand works out the length of the flight.
    timer = engine::Time::time();
}

void PlayerEffect::OnLand() {
    OrvikVibration* vibration = OrvikVibration::Instance();
    if (!vibration) return;
    // The comparison is strict: 2.5 s in the air gives the medium vibration, exactly 2 s still the
    // light one.
    if (engine::Time::time() - timer > kLongFlightSeconds)
        vibration->MediumVibrate();
    else
        vibration->LightVibrate();
}

}  // namespace Orvik
