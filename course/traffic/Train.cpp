/*
 * Drives like any other obstacle but decides how the car is hit with two probes along its forward.
 * A ray that finds the player throws the car and leaves the ending to the TrainCrash coroutine.
 * Otherwise a box cast may push the car, and the base crash ends the run whether or not it found
 * anything.
 */
#include "course/traffic/Train.h"

#include <numbers>

#include "camera/TimeController.h"
#include "course/environment/MapModel.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/game/GameManager.h"
#include "services/user/VibrationManager.h"

namespace Orvik {

using engine::Transform;
using engine::Vector3;

Train::Train(const Train& other)
    : Obstacle(other), trainSound(other.trainSound), hornSound(other.hornSound), id(other.id) {}

void Train::Awake() {
    Obstacle::Awake();
    audioSource = GetComponent<engine::AudioSource>();
}

void Train::OnActivate() {
    Obstacle::OnActivate();
    // Has to follow the base call, which turns gravity on.
    if (rb) rb->SetUseGravity(false);
}

void Train::Stop(Transform* oppTrans) {
    Obstacle::Stop(oppTrans);
    // This cuts off a sounding horn too, because stopping the source also stops its one-shots.
    if (audioSource) audioSource->Stop();
}

// Left empty so that the base crash code, which calls Roll, neither frees the body from its
// kinematic state nor pushes it.
void Train::Roll(Transform* /*playerTrans*/) {}

void Train::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("NearMissArea")) return;
    if (audioSource && hornSound) audioSource->PlayOneShot(hornSound.get(), 0.75f);
}

void Train::OnCrashToPlayer(Transform* playerTrans) {
    constexpr float kPi = std::numbers::pi_v<float>;
    const uint32_t playerMask = engine::LayerMask::GetMask({"Player"});
    const Vector3 origin = transform()->position();
    const Vector3 forward = transform()->forward();
    engine::RaycastHit hit;
    auto carBody = [&](const engine::RaycastHit& h) -> engine::Rigidbody* {
        if (h.collider) return h.collider->attachedRigidbody();
        return nullptr;
    };
    if (engine::Physics::Raycast(origin, forward, hit, 30.0f, playerMask)) {
        // Head-on: the car is thrown ahead of the train.
        if (mapModel) mapModel->UpdateCollisionEnable(false);
        if (engine::Rigidbody* car = carBody(hit)) {
            car->SetRotation(engine::Quaternion::Euler(forward * 10.0f));
            // For a train facing +z the impulse is 30 ahead and 45 up.
            car->AddForce((forward + Vector3::up() * 1.5f) * 30.0f, engine::ForceMode::Impulse);
            car->AddTorque(forward * 10.0f * kPi, engine::ForceMode::Impulse);
        }
        if (crashCor.IsRunning()) StopCoroutine(crashCor);
        crashCor = StartCoroutine(TrainCrash());
        // TrainCrash ends the run itself; going on to the base crash would end it at once, before
        // the slow motion has played.
        return;
    }
    // The box has width, so it can catch a car beside the line of the ray, but it reaches only 15
    // units instead of 30.
    if (engine::Physics::BoxCast(origin, {1, 1, 1}, forward, hit, engine::Quaternion::identity(), 15.0f,
                                 playerMask)) {
        // A graze: the car is pushed aside.
        if (mapModel) mapModel->UpdateCollisionEnable(false);
        if (engine::Rigidbody* car = carBody(hit)) {
            car->AddForce(forward * 5.0f, engine::ForceMode::Impulse);
            car->AddTorque(forward * 10.0f * kPi, engine::ForceMode::Impulse);
        }
    }
    Obstacle::OnCrashToPlayer(playerTrans);
}

engine::Routine Train::TrainCrash() {
    TimeController* slowMotion = TimeController::Instance();
    if (slowMotion) slowMotion->UpdateTimeScale(0.05f);
    co_await engine::Wait(0.015f);
    // Normal speed comes back only here, so the coroutine has to get past its wait; a second
    // head-on hit starts it afresh and still arrives at this line.
    if (slowMotion) slowMotion->UpdateTimeScale(1.0f);
    Shake(1.5f, 0.3f);
    HyperCasual::Vibration::VibrationManager::Instance().Vibrate(
        HyperCasual::Vibration::VibrationType::ImpactHeavy);
    if (GameManager* manager = GameManager::Instance()) manager->GameOver();
}

}  // namespace Orvik
