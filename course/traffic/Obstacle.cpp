/*
 * Runs one life of a pooled road obstacle, from its set-up through driving to its return to the
 * pool. Init gives it floor, distance and speed, OnActivate resets its body and lets it move, and
 * FixedUpdate then drives it until the distance is used up. A life can also end in a crash, where
 * Stop takes the body from the driving code and Roll hands it to physics, or in a flight, where
 * the body stays kinematic and Explode deactivates it. The canMove flag decides whether
 * FixedUpdate does anything, and isCrash lets Crash act once until the next Init.
 */
#include "course/traffic/Obstacle.h"

#include <cmath>
#include <numbers>

#include "camera/CameraProvider.h"
#include "course/environment/MapModel.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "framework/game/GameManager.h"
#include "progress/LevelManager.h"
#include "progress/ScoreManager.h"
#include "services/user/VibrationManager.h"

namespace Orvik {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Maps an angle of 0..360 to a signed one: 350 becomes -10, while 180 stays 180.
float SignedDegrees(float a) {
    return a > 180.0f ? a - 360.0f : a;
}

// Either object may carry the tag: the one holding the collider or the one the collision reports.
bool IsCrashPartner(const engine::Collision& c) {
    auto tagged = [](const engine::GameObject* go) {
        return go && (go->CompareTag("Player") || go->CompareTag("Obstacle"));
    };
    return tagged(c.collider ? c.collider->gameObject() : nullptr) || tagged(c.gameObject);
}
}  // namespace

// Only the designer's speed is copied; body, effect and model are looked up again in Awake, and
// the driving state starts from its defaults.
Obstacle::Obstacle(const Obstacle& other)
    : MapObject(other), ISpawnedObstacle(other), IPlayerObstacle(other), speed(other.speed) {}

void Obstacle::Awake() {
    MapObject::Awake();
    rb = GetComponentInChildren<engine::Rigidbody>(true);
    explosionEffect = GetComponentInChildren<engine::ParticleSystem>(true);
    FindModel();
}

void Obstacle::FindModel() {
    mapModel = GetComponentInChildren<MapModel>(true);
}

void Obstacle::Init(BaseFloor* floor, float distance, float speedRate) {
    myFloor = floor;
    movingDistance = 0;
    maxDistance = distance;
    isCrash = false;
    IsKinematic = true;
    currentSpeed = static_cast<float>(speed) * speedRate;
    if (!floor) return;
    // Lean with the floor's pitch so that traffic on a slope drives along it.
    const float pitch = SignedDegrees(floor->transform()->localEulerAngles().x);
    // World right in the vehicle's own axes picks the angle that takes the pitch. With a pitch of
    // 10, a vehicle at yaw 0 gains 10 on x (nose), one at yaw 90 gains 10 on z (side tilt). The
    // lean is added to the present rotation, so a second Init without resetting the rotation adds
    // it again.
    Transform* t = transform();
    t->SetEulerAngles(t->eulerAngles() + t->InverseTransformDirection(Vector3::right()) * pitch);
}

void Obstacle::OnActivate() {
    // An explosion left over from the last life would otherwise deactivate the reused obstacle
    // when its wait ends.
    if (explodeCor.IsRunning()) StopCoroutine(explodeCor);
    if (rb) {
        // A vehicle that rolled in its last life comes back driving, not tumbling.
        rb->SetIsKinematic(true);
        rb->SetVelocity(Vector3::zero());
        rb->SetAngularVelocity(Vector3::zero());
        rb->SetUseGravity(true);
    }
    canMove = true;
    if (mapModel) mapModel->Show();
}

void Obstacle::OnDeactivate() {
    canMove = false;
}

void Obstacle::FixedUpdate() {
    if (!canMove) return;
    const float dt = engine::Time::fixedDeltaTime();
    if (!IsKinematic) {
        // Around a roundabout: towards the next way point, turning with the motion; the ring does not
        // count towards the distance driven.
        const Vector3 pos = transform()->position();
        const Vector3 p = wayPointMover.GetNextPoint(currentSpeed, dt);
        // Covers a share of the gap, not a fixed length: with dt 0.02 it is 6% per step. The
        // height stays the vehicle's own.
        const Vector3 next = Vector3::Lerp(pos, {p.x, pos.y, p.z}, dt * 3.0f);
        const Vector3 motion = next - pos;
        Quaternion q = transform()->rotation();
        // Without horizontal motion there is no heading; GetAngleXZ would give 0 and swing the
        // vehicle towards +z.
        if (motion.x != 0.0f || motion.z != 0.0f)
            q = Quaternion::Lerp(q, Quaternion::Euler(0, GetAngleXZ(motion), 0), dt * 15.0f);
        if (rb) {
            rb->MovePosition(next);
            rb->MoveRotation(q);
        } else {
            transform()->SetPositionAndRotation(next, q);
        }
    } else {
        // At speed 10 and dt 0.02 a step is 0.2 units.
        const float step = currentSpeed * dt;
        const Vector3 next = transform()->position() + transform()->forward() * step;
        if (rb)
            rb->MovePosition(next);
        else
            transform()->SetPosition(next);
        movingDistance += step;
    }
    if (movingDistance > maxDistance) Deactivate();
}

void Obstacle::OnCollisionEnter(const engine::Collision& collision) {
    if (!gameObject()->activeInHierarchy() || !IsCrashPartner(collision)) return;
    Crash(collision.transform);
}

// Stop must come before Roll: it zeroes the velocities and makes the body kinematic, which would
// undo the impulses Roll gives.
void Obstacle::Crash(Transform* opp) {
    if (isCrash) return;
    isCrash = true;
    Stop(opp);
    // No more traffic on this road for the rest of its floor's life.
    if (BaseFloor* floor = myFloor.get()) floor->OnCrash();
    Shake(0.2f, 0.1f);
    Roll(opp);
}

void Obstacle::Stop(Transform* /*oppTrans*/) {
    canMove = false;
    if (!rb) return;
    rb->SetIsKinematic(true);
    rb->SetVelocity(Vector3::zero());
    rb->SetAngularVelocity(Vector3::zero());
    // Gravity stays off until Roll or the next OnActivate turns it on.
    rb->SetUseGravity(false);
}

void Obstacle::Shake(float power, float duration) {
    // Looked for rather than made: a course without the game camera (a preview, a test) shakes nothing.
    if (auto* camera = engine::GameObject::FindObjectOfType<CameraProvider>())
        camera->PlayAction(CameraFunctionType::SHAKE, {power, duration});
}

void Obstacle::OnCrashToPlayer(Transform* playerTrans) {
    Shake(1.0f, 0.2f);
    HyperCasual::Vibration::VibrationManager::Instance().Vibrate(
        HyperCasual::Vibration::VibrationType::ImpactHeavy);
    if (GameManager* manager = GameManager::Instance()) manager->GameOver();
    Roll(playerTrans);
}

void Obstacle::Roll(Transform* playerTrans) {
    if (!rb) return;
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
    const Vector3 own = transform()->forward();
    // The push goes midway between both headings. Head-on they cancel out to zero, and the
    // obstacle's own forward is used instead.
    Vector3 d = ((playerTrans ? playerTrans->forward() : own) + own).normalized();
    if (d.sqrMagnitude() < 1e-6f) d = own;
    // Equals the road's speed factor: at 1.5 the push is 4 * 1.5 = 6. The torque below is not
    // scaled.
    const float share = speed != 0 ? currentSpeed / static_cast<float>(speed) : 1.0f;
    rb->AddForce(d * 4.0f * share, engine::ForceMode::Impulse);
    // Turning the push 90 degrees about up gives the sideways axis, so the body tumbles in the
    // direction it is pushed.
    rb->AddTorque(Quaternion::AngleAxis(90, Vector3::up()) * d * 10.0f * kPi, engine::ForceMode::Impulse);
}

void Obstacle::Lanch() {
    Stop(nullptr);
    Transform* t = transform();
    // World forward, not the vehicle's: it flies along +z whichever way it was driving.
    const Vector3 target = t->position() + Vector3::forward() * 5.0f + Vector3::up() * 4.0f;
    t->Rotate(Vector3::right(), 40, engine::Space::World);
    if (mapModel) mapModel->UpdateCollisionEnable(false);
    MoveWorldPos(target, 0.3f, [this] {
        // Level 3 scores 40; without a level manager the level counts as 0 and scores 10.
        const int level = LevelManager::Instance() ? LevelManager::Instance()->CurrentLevel() : 0;
        if (ScoreManager* score = ScoreManager::Instance())
            score->Increase(level * 10 + 10, transform()->position(), "");
        StartExplode();
    });
}

void Obstacle::OnCrashBarrier(Vector3 centerPos) {
    Stop(nullptr);
    Transform* t = transform();
    // Points away from the barrier's centre; exactly at the centre it is zero and the flight goes
    // straight up.
    const Vector3 d = (t->position() - centerPos).normalized();
    const Vector3 target = t->position() + d * 2.0f + Vector3::up() * 4.0f;
    const Vector3 up = t->InverseTransformPoint(target).normalized();
    if (up.sqrMagnitude() > 0) t->SetUp(up);
    if (mapModel) mapModel->UpdateCollisionEnable(false);
    MoveWorldPos(target, 0.2f, [this] { StartExplode(); });
}

void Obstacle::StartExplode() {
    if (explodeCor.IsRunning()) StopCoroutine(explodeCor);
    explodeCor = StartCoroutine(Explode());
}

engine::Routine Obstacle::Explode() {
    if (mapModel) mapModel->Hide();
    if (explosionEffect) explosionEffect->Emit(60);
    // The object must stay active for this second so that the particles can be seen after the
    // model is hidden.
    co_await engine::Wait(1.0f);
    Deactivate();
}

// Heading in degrees about the up axis: +z gives 0, +x gives 90, -x gives -90.
float Obstacle::GetAngleXZ(Vector3 v) {
    return std::atan2(v.x, v.z) * 180.0f / kPi;
}

int Obstacle::MyTotalFloorId() const {
    return myFloor ? myFloor->TotalFloorId() : 0;
}

}  // namespace Orvik
