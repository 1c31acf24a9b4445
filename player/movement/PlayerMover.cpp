#include "player/movement/PlayerMover.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraProvider.h"
#include "course/floors/BaseFloor.h"
#include "course/tables/StageManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/MapObject.h"
#include "player/core/PlayerProvider.h"
#include "progress/LevelManager.h"
#include "progress/ScoreManager.h"

namespace Orvik {

namespace Mathf = engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Pitches read back in [0, 360); compare them in (-180, 180].
float SignedPitch(float x) {
    // A pitch of 350 becomes -10, while 40 stays 40, so limits and blends work across zero.
    return x > 180.0f ? std::fmod(x, 360.0f) - 360.0f : x;
}

constexpr float kMaxPitch = 40.0f;
// A turnaround reaches back at most a floor or two; more than this is not a skip along the course.
constexpr int kMaxSkippedFloors = 4;
constexpr float kAirBrakeExtra = 1.0f;
// Where the car touches the road, ahead of and behind its centre, and how far above and below the body
// the road is looked for: a step the car can climb onto or drop to while it stays on the ground.
constexpr float kAxleOffset = 0.6f;
constexpr float kProbeAbove = 0.6f;
constexpr float kProbeBelow = 0.4f;

}  // namespace

PlayerMover::PlayerMover() {
    // An eager push (most of the speed within 0.3 s) and a firm but readable stop.
    pushInfo.duration = 0.5f;
    // Both curves run from 0 to 1 over a normalised time, so a duration can be changed without
    // touching its curve.
    pushInfo.animeCurve = engine::AnimationCurve({{0, 0, 2.2f, 2.2f}, {1, 1, 0, 0}});
    stopInfo.duration = 0.65f;
    stopInfo.animeCurve = engine::AnimationCurve({{0, 0, 1.6f, 1.6f}, {1, 1, 0, 0}});
}

// Of this class's own members just the settings are copied. The body, the car and the current
// floor belong to one instance and are found again by Awake, Prepare and Activate.
PlayerMover::PlayerMover(const PlayerMover& other)
    : ActorMover(other),
      baseMaxSpeed(other.baseMaxSpeed),
      pushInfo(other.pushInfo),
      stopInfo(other.stopInfo),
      addScoreDistance(other.addScoreDistance),
      IsKinematic(other.IsKinematic) {}

void PlayerMover::Awake() {
    rb = GetComponent<engine::Rigidbody>();
    provider = GetComponent<PlayerProvider>();
}

void PlayerMover::Prepare(PlayerProvider* owner) {
    provider = owner;
    provider->onDeactivateAction += [this](MapObject* opp, float rate) { Deactivate(opp, rate); };
    provider->onBlowUpAction += [this] { OnBlowUp(); };
    provider->onReactivateAction += [this] { Reactivate(); };
    provider->onLandAction += [this] { Land(); };
    provider->onJumpAction += [this] { Jump(); };
    provider->onActivateAction += [this] { Activate(); };
    provider->onGoalAction += [this] { OnGoal(); };
    // The cruise at top speed belongs to the power-up: it ends with it.
    provider->onBecomeNormalAction += [this] { isMaxSpeed = false; };
    // Awake must have run by now, or the body is still unknown and keeps its own gravity and
    // kinematic settings.
    if (rb) {
        rb->SetUseGravity(true);
        rb->SetIsKinematic(false);
    }
}

void PlayerMover::Init() {
    currentSpeed = timer = currentMaxSpeed = 0;
    isBraking = isMaxSpeed = false;
}

// Began and Ended each start a new ramp from the present speed; Moved and Stationary merely record
// the phase, so a ramp under way continues. The flags and the ramp are set before the car is told,
// so that its listeners find the mover already in the new state.
void PlayerMover::UpdateUpdateOperationState(TouchInfo touchInfo, engine::Vector2, engine::Vector2, float) {
    currentTouchInfo = touchInfo;
    if (touchInfo == TouchInfo::Began) {
        isBraking = false;
        timer = 0;
        // Despite its name this is the speed the ramp starts from: a press at speed 10 pushes on
        // from 10, not from zero.
        currentMaxSpeed = currentSpeed;
        // Sent at each press, even when the car was not braking.
        if (provider) provider->OnEndBrake(true);
    } else if (touchInfo == TouchInfo::Ended) {
        isBraking = true;
        timer = 0;
        currentMaxSpeed = currentSpeed;
        if (provider) provider->OnBrake(CurrentSpeedRate());
    }
}

void PlayerMover::Activate() {
    currentFloor = nullptr;
    const uint32_t mask = engine::LayerMask::GetMask({"Floor", "PlayerRoad"});
    // The floor component sits on the collider's parent, so colliders without a parent are skipped
    // and the first floor found wins. If none is found the car still drives, but straight ahead,
    // without steering or floor handover.
    for (engine::Collider* c : engine::Physics::OverlapSphere(transform()->position(), 0.5f, mask)) {
        engine::Transform* parent = c->transform()->parent();
        if (!parent) continue;
        if (auto* floor = parent->gameObject()->GetComponent<BaseFloor>()) {
            currentFloor = floor;
            break;
        }
    }
    if (!currentFloor) engine::Debug::LogWarning("PlayerMover: no floor under the car at activation");
    if (rb) rb->SetConstraints(kDrivingConstraints);
    if (LevelManager* levels = LevelManager::Instance()) addScoreValue = levels->CurrentAddScore();
}

// Zeroes the ramp, frees the body's axes and ends the air control. With an opponent the car is
// also knocked away; without one, as the early return shows, it gets no push.
void PlayerMover::Deactivate(MapObject* opp, float speedRate) {
    currentSpeed = timer = currentMaxSpeed = 0;
    currentTouchInfo = TouchInfo::Ended;
    isBraking = isMaxSpeed = false;
    if (rb) rb->SetConstraints(kFreeConstraints);
    if (airCor.IsRunning()) StopCoroutine(airCor);
    if (!opp || !rb) return;
    // A kinematic body does not respond to forces, so this has to come before the impulse.
    if (opp->MySpawnerType() == SpawnerType::Train) {
        rb->SetUseGravity(true);
        rb->SetIsKinematic(false);
    }
    // At full speed the car is thrown along its own heading, at rest along the opponent's.
    const Vector3 blend = Vector3::Lerp(opp->transform()->forward(), transform()->forward(), speedRate);
    // At a rate of 0.5 the push points halfway between the two headings; if they are exactly
    // opposite the blend is zero and so is the push.
    rb->AddForce(blend * 5.0f, engine::ForceMode::Impulse);
    // A quarter turn about the vertical gives the axis across the throw, so the torque tips the
    // car over along its path instead of spinning it flat.
    const Vector3 side = Quaternion::AngleAxis(90, Vector3::up()) * blend;
    rb->AddTorque(side * 10.0f * Mathf::PI, engine::ForceMode::Impulse);
}

void PlayerMover::Reactivate() {
    if (rb) {
        rb->SetUseGravity(true);
        rb->SetIsKinematic(false);
        // Clears what the crash impulse left behind; otherwise the revived car would go on sliding
        // and tumbling.
        rb->SetVelocity(Vector3::zero());
        rb->SetAngularVelocity(Vector3::zero());
        rb->SetConstraints(kDrivingConstraints);
    }
    currentSpeed = 0;
}

// The recorded touch phase stays, so with the finger still down the car pushes off again from
// zero.
void PlayerMover::OnBlowUp() {
    currentSpeed = timer = currentMaxSpeed = 0;
    isBraking = isMaxSpeed = false;
}

// Past the goal IsPushing holds whatever the finger does, so Stop no longer runs to end the brake.
// It has to be ended here, or its listeners would wait on.
void PlayerMover::OnGoal() {
    if (!isBraking) return;
    isBraking = false;
    if (provider) provider->OnEndBrake(true);
}

void PlayerMover::Jump() {
    if (rb) rb->SetConstraints(kFlightConstraints);
    engine::Debug::Log("Setup rigidbody");
    // Two routines at once would both turn the car, so the old one ends first.
    if (airCor.IsRunning()) StopCoroutine(airCor);
    airCor = StartCoroutine(AirControl());
}

// The fall's velocity is dropped, but currentSpeed is kept apart from the body and survives, so
// the car drives on at its former pace. The pitch snaps to the floor's, finishing what AirControl
// began.
void PlayerMover::Land() {
    if (rb) {
        rb->SetVelocity(Vector3::zero());
        rb->SetAngularVelocity(Vector3::zero());
        rb->SetConstraints(kDrivingConstraints);
    }
    if (airCor.IsRunning()) StopCoroutine(airCor);
    if (BaseFloor* floor = currentFloor.get()) {
        const Vector3 e = transform()->eulerAngles();
        transform()->SetEulerAngles({SignedPitch(floor->transform()->eulerAngles().x), e.y, e.z});
    }
}

void PlayerMover::SkipFloor(BaseFloor* targetFloor) {
    // Already on it: passing it now would mark the floor under the car as left behind.
    if (!targetFloor || targetFloor->IsPassed() || targetFloor == currentFloor.get()) return;
    // Every floor jumped over counts as a hand-over, so the course is still laid as far ahead of the car
    // as after ordinary hand-overs; without this a few turnarounds left the car at the end of the laid
    // course with nothing after it.
    int handOvers = 0;
    for (BaseFloor* f = currentFloor.get(); f && f != targetFloor && handOvers <= kMaxSkippedFloors;
         f = f->NextFloor())
        ++handOvers;
    if (handOvers > kMaxSkippedFloors) handOvers = 1;  // not ahead on the chain: leave only this floor
    BaseFloor* f = currentFloor.get();
    for (int i = 0; i < handOvers && f; ++i, f = f->NextFloor()) f->Passed();
    currentFloor = targetFloor;
    targetFloor->Reached(transform());
    if (StageManager* stage = StageManager::Instance())
        for (int i = 0; i < handOvers; ++i) stage->CreateNextFloor();
    if (provider && provider->MyState() == ActorState::State::Operational)
        if (StageManager* stage = StageManager::Instance())
            stage->UpdateCurrentProgress(targetFloor->FloorId());
}

float PlayerMover::CurrentSpeedRate() const {
    return baseMaxSpeed > 0 ? Mathf::Clamp01(currentSpeed / static_cast<float>(baseMaxSpeed)) : 0.0f;
}

// Ended, Canceled and None count as not pushing, which makes FixedUpdate call Stop.
bool PlayerMover::IsPushing() const {
    if (provider && provider->MyState() == ActorState::State::Goal) return true;
    return currentTouchInfo == TouchInfo::Began || currentTouchInfo == TouchInfo::Moved ||
           currentTouchInfo == TouchInfo::Stationary;
}

void PlayerMover::FixedUpdate() {
    if (!provider || !provider->IsActive()) return;
    const float dt = engine::Time::fixedDeltaTime();
    CheckReachPoint();
    if (!provider->IsActive()) return;  // parked at the end of the course
    Rotate();
    UpdateSpeed(dt);
    if (!IsPushing())
        Stop(dt);
    else if (IsKinematic)
        Move(dt);
    else
        NonKinematicMove(dt);
}

void PlayerMover::CheckReachPoint() {
    if (provider->MyState() != ActorState::State::Goal) {
        const int z = static_cast<int>(std::trunc(transform()->position().z));
        // Counts whole units of z. With a distance of 5 and the last mark at 10, z 14.9 scores
        // nothing and 15.2 scores once and sets the mark to 15. A leap to 22 also scores once, and
        // driving backwards leaves the mark alone.
        if (z - oldPositionZ >= addScoreDistance) {
            oldPositionZ = z;
            if (ScoreManager* score = ScoreManager::Instance()) score->Increase(addScoreValue);
        }
    }
    if (BaseFloor* floor = currentFloor.get(); floor && floor->IsReached(transform())) ReachedCurrentFloor();
}

void PlayerMover::Park(Vector3 floorPos) {
    if (rb)
        rb->SetPosition(floorPos + Vector3(0, 0.2f, 0));
    else
        transform()->SetPosition(floorPos + Vector3(0, 0.2f, 0));
    // Resetting the car makes it inert, which is what ends the drive in FixedUpdate.
    provider->Init();
}

// Hands the car to the next floor; the caller has checked that currentFloor is set. The link moves
// before the goal rules run, so these look ahead from the floor just entered.
void PlayerMover::ReachedCurrentFloor() {
    BaseFloor* floor = currentFloor.get();
    BaseFloor* next = floor->NextFloor();
    if (!next) return;  // the course ends here; nothing to hand over to
    floor->Passed();
    currentFloor = next;
    next->Reached(transform());
    // Past the goal the car parks at the end of the course, or earlier where the floor ids rise:
    // entering floor 7 with 8 and more behind it parks on 7. If the following floor has the same
    // id, it drives on.
    if (provider->MyState() == ActorState::State::Goal) {
        BaseFloor* afterNext = next->NextFloor();
        if (!afterNext) {
            Park(next->MyWorldPos());
            return;
        }
        if (!afterNext->NextFloor()) {
            Park(afterNext->MyWorldPos());
        } else if (next->FloorId() < afterNext->FloorId()) {
            Park(next->MyWorldPos());
            return;
        }
    }
    StageManager* stage = StageManager::Instance();
    if (!stage) return;
    // One floor is requested per handover, also past the goal, while progress counts just for a
    // car still driving.
    stage->CreateNextFloor();
    if (provider->MyState() == ActorState::State::Operational) stage->UpdateCurrentProgress(next->FloorId());
}

void PlayerMover::Rotate() {
    const Vector3 e = transform()->eulerAngles();
    const float pitch = SignedPitch(e.x);
    if (pitch < -kMaxPitch || pitch > kMaxPitch) {
        // A pitch read as 300 means -60 and is set to -40; heading and roll stay as they are.
        const Quaternion q = Quaternion::Euler(Mathf::Clamp(pitch, -kMaxPitch, kMaxPitch), e.y, e.z);
        if (rb)
            rb->SetRotation(q);
        else
            transform()->SetRotation(q);
    }
}

void PlayerMover::UpdateIsMaxSpeed() {
    if (provider->MyMode() != PlayerState::Mode::PowerUp) return;
    const float rate = CurrentSpeedRate();
    // Looked for rather than made: a course without the game camera (a test) zooms nothing.
    auto* camera = engine::GameObject::FindObjectOfType<CameraProvider>;
    if (rate > 0.9f && !isMaxSpeed) {
        isMaxSpeed = true;
        if (CameraProvider* c = camera())
            c->PlayAction(CameraFunctionType::ZOOM_IN, {kCruiseZoomSeconds, 50.0f});
    } else if (rate < 0.8f && isMaxSpeed) {
        isMaxSpeed = false;
        if (CameraProvider* c = camera()) {
            c->StopAction(CameraFunctionType::ZOOM_IN);
            c->PlayAction(CameraFunctionType::ZOOM_OUT, {kCruiseZoomSeconds, 45.0f});
        }
    }
}

void PlayerMover::UpdateSpeed(float dt) {
    timer += dt;
    UpdateIsMaxSpeed();
    float f, target;
    if (IsPushing()) {
        // The lower bound keeps a duration of zero from dividing by zero; the ramp then finishes
        // almost at once.
        f = pushInfo.animeCurve.Evaluate(Mathf::Clamp01(timer / std::max(pushInfo.duration, 0.001f)));
        target = static_cast<float>(baseMaxSpeed);
    } else {
        // In the air a stop of 0.65 seconds takes 1.65, so the car keeps more of its speed in
        // flight.
        const float d = stopInfo.duration + (provider->IsAir ? kAirBrakeExtra : 0.0f);
        f = stopInfo.animeCurve.Evaluate(Mathf::Clamp01(timer / std::max(d, 0.001f)));
        target = 0;
    }
    // From a start of 10 with a top speed of 20, a curve value of 0.5 gives 15 when pushing and 5
    // when stopping. At a value of 1 a stop yields exactly 0, which Stop depends on.
    currentSpeed = currentMaxSpeed + (target - currentMaxSpeed) * Mathf::Clamp01(f);
}

void PlayerMover::Move(float dt) {
    if (rb) {
        Vector3 w = rb->angularVelocity();
        w.x = Mathf::Clamp(w.x, -2.0f, 2.0f);
        rb->SetAngularVelocity(w);
    }
    // No steering in the air: the heading stays as it was, and the pitch is left to AirControl.
    if (!provider->IsAir && currentSpeed > 0) UpdateForward(dt);
    Push(dt, isMaxSpeed ? static_cast<float>(baseMaxSpeed) : currentSpeed);
}

void PlayerMover::Push(float dt, float speed) {
    Vector3 direction = transform()->forward();
    if (provider->IsAir && rb) {
        const float vy = rb->velocity().y;
        if (vy < 0)
            direction = (direction + Vector3::forward()).normalized();
        else if (vy > 0)
            direction = (direction + Vector3::up()).normalized();
    }
    Vector3 target = transform()->position() + direction * speed * dt;
    if (!provider->IsAir) FollowRoad(target);
    if (rb)
        rb->MovePosition(target);
    else
        transform()->SetPosition(target);
}

// Placing the body along its own heading would drive it straight into the start of an uphill floor
// (and out over a downhill one) long before the steering has turned it to the new pitch, and the grass
// under the road ends the run. So on the ground both axles are kept on the road below them: the body
// sits between them and takes their pitch. Past a ramp's edge there is no road under the front axle and
// the car goes on along its heading into the jump.
void PlayerMover::FollowRoad(Vector3& target) {
    Vector3 flat = transform()->forward();
    flat.y = 0;
    if (flat.sqrMagnitude() < 1e-6f) return;
    flat = flat.normalized();
    const uint32_t mask = engine::LayerMask::GetMask({"Floor"});
    auto road = [&](Vector3 at, engine::RaycastHit& hit) {
        return engine::Physics::Raycast(at + Vector3::up() * kProbeAbove, Vector3::down(), hit,
                                        kProbeAbove + kProbeBelow, mask,
                                        engine::QueryTriggerInteraction::Ignore);
    };
    engine::RaycastHit front, rear, under;
    if (!road(target + flat * kAxleOffset, front) || !road(target - flat * kAxleOffset, rear)) return;
    const Vector3 along = front.point - rear.point;
    if (along.sqrMagnitude() < 1e-6f) return;
    target.y = (front.point.y + rear.point.y) * 0.5f;
    // Over a crest the line between the axles runs below the road: lift the body onto the crest.
    if (road(target, under)) target.y = std::max(target.y, under.point.y);
    // Past the goal the body's collider is off and no contact takes up the fall's speed: left alone it
    // grows every step until the car drops out of reach of the road and through the course.
    if (rb && provider && provider->MyState() == ActorState::State::Goal) {
        Vector3 v = rb->velocity();
        if (v.y < 0) {
            v.y = 0;
            rb->SetVelocity(v);
        }
    }
    const Quaternion q = Quaternion::LookRotation(along.normalized(), Vector3::up());
    if (rb)
        rb->SetRotation(q);
    else
        transform()->SetRotation(q);
}

void PlayerMover::Stop(float dt) {
    if (currentSpeed == 0.0f && isBraking) {
        isBraking = false;
        provider->OnEndBrake(false);
        return;
    }
    if (!IsKinematic) {
        NonKinematicMove(dt);
        return;
    }
    if (currentSpeed > 0) UpdateForward(dt);
    Vector3 target = transform()->position() + transform()->forward() * currentSpeed * dt;
    if (!provider->IsAir) FollowRoad(target);
    if (rb)
        rb->MovePosition(target);
    else
        transform()->SetPosition(target);
}

void PlayerMover::NonKinematicMove(float dt) {
    if (currentSpeed == 0.0f) return;
    const Vector3 pos = transform()->position();
    const Vector3 p = wayPointMover.GetNextPoint(currentSpeed, dt);
    const Vector3 next = Vector3::Lerp(pos, {p.x, pos.y, p.z}, dt * 15.0f);
    const Vector3 motion = next - pos;
    if (motion.x != 0.0f || motion.z != 0.0f) {
        const float heading = std::atan2(motion.x, motion.z) * Mathf::Rad2Deg;
        const Quaternion q =
            Quaternion::Lerp(transform()->rotation(), Quaternion::Euler(0, heading, 0), dt * 15.0f);
        if (rb)
            rb->SetRotation(q);
        else
            transform()->SetRotation(q);
    }
    if (rb)
        rb->MovePosition(next);
    else
        transform()->SetPosition(next);
}

void PlayerMover::UpdateForward(float dt) {
    BaseFloor* floor = currentFloor.get();
    if (!floor) return;
    const Vector3 heading = floor->UpdateForward(dt, transform());
    // A heading of almost no length gives no direction to look in, so the car keeps its rotation.
    if (heading.sqrMagnitude() < 1e-8f) return;
    const Quaternion q = Quaternion::LookRotation(heading);
    if (rb)
        rb->SetRotation(q);
    else
        transform()->SetRotation(q);
}

// Levels the car with its floor while it falls. It has no end of its own: Land, Deactivate or the
// next Jump stops it. The first wait leaves the take-off pitch untouched.
engine::Routine PlayerMover::AirControl() {
    co_await engine::Wait(0.4f);
    const uint32_t floorMask = engine::LayerMask::GetMask({"Floor"});
    while (true) {
        BaseFloor* floor = currentFloor.get();
        // Waits until the car no longer rises and a floor lies within 1.5 units below.
        if (floor && rb && rb->velocity().y <= 0 &&
            engine::Physics::Raycast(rb->position(), Vector3::down(), 1.5f, floorMask)) {
            const Vector3 e = transform()->eulerAngles();
            const float pitch = SignedPitch(e.x);
            const float floorPitch = SignedPitch(floor->transform()->eulerAngles().x);
            // A frame of 0.02 seconds gives 0.1, so a pitch of 20 over a level floor becomes 18,
            // then 16.2, easing in rather than snapping.
            const float t = Mathf::Clamp01(engine::Time::deltaTime() * 5.0f);
            transform()->SetEulerAngles({Mathf::Lerp(pitch, floorPitch, t), e.y, e.z});
        }
        co_await engine::NextFrame();
    }
}

}  // namespace Orvik
