/*
 * While playTracking is set, Update passes the frame time to SyncPos, which hands the goal from
 * GoalPos and the tuning fields to TrackStep::Follow. Awake takes the object's starting world
 * position as the DiffSync offset, so an offset set before Awake is overwritten. Without a target
 * the object stays where it is.
 */
#include "camera/TargetTracker.h"

#include "camera/TrackStep.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Orvik {

TargetTracker::TargetTracker(const TargetTracker& other)
    : engine::MonoBehaviour(other),
      playTracking(other.playTracking),
      isSyncDirection(other.isSyncDirection),
      target(other.target),
      speed(other.speed),
      trackType(other.trackType),
      trackMethod(other.trackMethod),
      hasLimitHeight(other.hasLimitHeight),
      heightRange(other.heightRange),
      basePos(other.basePos) {}

void TargetTracker::Awake() {
    basePos = transform()->position();
}

void TargetTracker::Update() {
    if (playTracking) SyncPos(engine::Time::deltaTime());
}

engine::Vector3 TargetTracker::GoalPos() const {
    const engine::Transform* t = target.get();
    if (!t) return transform()->position();
    // The offset is added in world axes and does not turn with the target: target (0, 0, 10) and
    // basePos (0, 5, -8) give (0, 5, 2).
    return trackType == TrackType::DiffSync ? t->position() + basePos : t->position();
}

void TargetTracker::SyncPos(float deltaTime) {
    const engine::Transform* t = target.get();
    if (!t) return;
    TrackStep::Follow(*transform(), *t, GoalPos(), trackMethod == TrackMethod::Slerp, speed, hasLimitHeight,
                      heightRange, isSyncDirection, deltaTime);
}

void TargetTracker::UpdateTargetInTheMoment(const engine::Transform* t) {
    target = t;
    // GoalPos reads target, so the assignment above has to come first.
    if (t) transform()->SetPosition(GoalPos());
}

void TargetTracker::UpdateSpeed(int newSpeed) {
    speed = engine::Mathf::Clamp(newSpeed, 1, 20);
}

float TargetTracker::CurrentDistance() const {
    const engine::Transform* t = target.get();
    return t ? engine::Vector3::Distance(transform()->position(), t->position()) : 0.0f;
}

}  // namespace Orvik
