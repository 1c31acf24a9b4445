/*
 * Moves the camera each frame in one of two ways: the inherited follow, or a slow approach to the
 * car that can end in a frame-out. Start hooks the goal event and the rider's callbacks, which
 * switch the flags that Update reads. A frame-out sets isGameOver, which halts Update while a
 * routine closes in on the car and then ends the game. Reactivate cancels the pending routines and
 * resets the flags, so the follow can resume.
 */
#include "camera/TargetTrackingCamera.h"

#include "camera/CameraProvider.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/game/GameManager.h"
#include "progress/LevelManager.h"

namespace Orvik {

namespace {
// A standing car is closed in on with a time constant of 16 s.
constexpr float kApproachRate = 0.0625f;
constexpr float kFarBehind = -0.2f;
constexpr float kFrameOutViewportY = 0.1f;
// Amplitude, then duration, in the order the shake action reads its conditions.
constexpr float kFrameOutShake[] = {0.7f, 0.5f};
constexpr float kFrameOutSeconds = 1.0f;
constexpr float kStopTrackingDelay = 0.05f;
}  // namespace

void TargetTrackingCamera::Awake() {
    TargetTracker::Awake();
    const engine::Transform* t = target.get();
    // The starting offset is the reference IsFar measures against; without a target it is the
    // camera's own position.
    diffPos = transform()->position() - (t ? t->position() : engine::Vector3::zero());
}

void TargetTrackingCamera::SetPlayerProvider(ICourseRider* rider) {
    if (rider == playerProvider) return;
    playerProvider = rider;
    // The interface pointer alone cannot tell whether the rider still exists, so the life token of
    // the object behind it is kept. riderIsObject separates a rider that has no token from one
    // whose token has expired.
    auto* obj = dynamic_cast<engine::Object*>(rider);
    riderIsObject = obj != nullptr;
    riderLife = obj ? obj->lifeToken() : std::weak_ptr<const void>();
    riderConnected = false;
    if (rider && !target) target = rider->RiderTrans();
}

ICourseRider* TargetTrackingCamera::PlayerProvider() const {
    if (riderIsObject && riderLife.expired()) return nullptr;
    return playerProvider;
}

void TargetTrackingCamera::Start() {
    if (CameraProvider* provider = CameraProvider::Instance()) provider->UpdateTracker(this);
    engine::Ref<TargetTrackingCamera> self(this);
    if (GameManager* gm = GameManager::Instance()) {
        gm->OnGoal += [self] {
            if (!self) return;
            self->playTracking = false;
            self->canUseApproach = false;
        };
    }
    // On the first level a standing car is never closed in on, until a revival asks for it.
    LevelManager* level = LevelManager::Instance();
    approachOnActivate = level && level->CurrentLevel() > 0;
    if (!PlayerProvider()) SetPlayerProvider(engine::GameObject::FindObjectOfType<ICourseRider>());
    ConnectRider();
}

// The flag keeps a second call from subscribing the same rider twice, which would run each
// callback twice.
void TargetTrackingCamera::ConnectRider() {
    ICourseRider* rider = PlayerProvider();
    if (!rider || riderConnected) return;
    riderConnected = true;
    engine::Ref<TargetTrackingCamera> self(this);
    rider->SubscribeRide(
        [self] {
            if (self) self->OnActivate();
        },
        [self] {
            if (self) self->OnDeactivate();
        });
    rider->SubscribeRevival([self] {
        if (self) self->Reactivate();
    });
}

void TargetTrackingCamera::OnActivate() {
    if (!approachOnActivate) return;
    isApproach = true;
    canUseApproach = true;
}

// Approach ends at once, but playTracking stays on for the short delay, so Update keeps following
// until StopTrackingSoon switches it off.
void TargetTrackingCamera::OnDeactivate() {
    isApproach = false;
    if (stopCor.IsRunning()) StopCoroutine(stopCor);
    // The routine is started only while the object is active in the hierarchy.
    if (gameObject()->activeInHierarchy()) stopCor = StartCoroutine(StopTrackingSoon());
}

engine::Routine TargetTrackingCamera::StopTrackingSoon() {
    co_await engine::Wait(kStopTrackingDelay);
    playTracking = false;
}

// Only the height offset is kept. With no z offset the goal lies above the car itself, so closing
// in moves the car down and out of the view.
engine::Vector3 TargetTrackingCamera::ApproachGoal(const engine::Transform& car) const {
    const engine::Vector3 p = car.position();
    return {p.x, p.y + basePos.y, p.z};
}

bool TargetTrackingCamera::IsFar(const engine::Transform& car) const {
    // With a starting z offset of -10, a car at 100 and the camera at 89.7 give -10.3 + 10 = -0.3,
    // which is far; a camera at 89.9 gives -0.1, which is not.
    return transform()->position().z - car.position().z - diffPos.z <= kFarBehind;
}

bool TargetTrackingCamera::IsFrameOut(const engine::Transform& car) const {
    const engine::Camera* cam = GetComponent<engine::Camera>();
    if (!cam) cam = engine::Camera::main();
    // Viewport y runs from 0 at the bottom to 1 at the top. With no camera at all there is no
    // frame-out.
    return cam && cam->WorldToViewportPoint(car.position()).y < kFrameOutViewportY;
}

void TargetTrackingCamera::Update() {
    if (!playTracking || isGameOver) return;
    const engine::Transform* car = target.get();
    if (!car) return;
    // A car that drives off leaves the camera too far behind, so the normal follow takes over even
    // while approach is on. The frame-out is tested only on the approach path below.
    if (!canUseApproach || !isApproach || IsFar(*car)) {
        SyncPos(engine::Time::deltaTime());
        return;
    }
    ICourseRider* rider = PlayerProvider();
    // While the rider is in another state the camera stays where it is and no frame-out can be
    // raised.
    if (!rider || rider->RiderState() != ICourseRider::State::Operational) return;
    transform()->SetPosition(engine::Vector3::Lerp(transform()->position(), ApproachGoal(*car),
                                                   engine::Time::deltaTime() * kApproachRate));
    if (IsFrameOut(*car)) GameOver();
}

void TargetTrackingCamera::GameOver() {
    // Set before the event is raised, so Update stops moving the camera and cannot raise a second
    // frame-out; only Reactivate clears it.
    isGameOver = true;
    if (CameraProvider* provider = CameraProvider::Instance())
        provider->PlayAction(CameraFunctionType::SHAKE, std::span<const float>(kFrameOutShake));
    onFrameOutAction.Invoke();
    if (gameOverCor.IsRunning()) StopCoroutine(gameOverCor);
    gameOverCor = StartCoroutine(CloseInAndEnd());
}

engine::Routine TargetTrackingCamera::CloseInAndEnd() {
    float timer = 0;
    while (timer < kFrameOutSeconds) {
        const float dt = engine::Time::deltaTime();
        timer += dt;
        // The step is dt without kApproachRate, 16 times faster than the approach: at 60 frames a
        // second about 37% of the distance is left after the full second. The timer runs on even
        // if the car is gone.
        if (const engine::Transform* car = target.get())
            transform()->SetPosition(engine::Vector3::Lerp(transform()->position(), ApproachGoal(*car), dt));
        co_await engine::NextFrame();
    }
    if (GameManager* gm = GameManager::Instance()) gm->GameOver();
}

void TargetTrackingCamera::Reactivate() {
    const engine::Transform* car = target.get();
    if (!car) {
        if (ICourseRider* rider = PlayerProvider()) car = rider->RiderTrans();
    }
    if (car) {
        // GoalPos reads target, so it has to be set first.
        target = car;
        const engine::Vector3 goal = GoalPos();
        // Three units behind the follow's goal, leaving the follow a gap to catch up.
        transform()->SetPosition({goal.x, goal.y, goal.z - 3});
    }
    // Both routines must be stopped: one would still end the game after the revival, the other
    // would switch playTracking off again.
    if (gameOverCor.IsRunning()) StopCoroutine(gameOverCor);
    if (stopCor.IsRunning()) StopCoroutine(stopCor);
    isGameOver = false;
    isApproach = true;
    playTracking = true;
}

float TargetTrackingCamera::GetDistance() const {
    const engine::Transform* t = target.get();
    return t ? transform()->position().z - t->position().z : 0.0f;
}

}  // namespace Orvik
