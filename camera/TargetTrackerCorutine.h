#pragma once
// The tracker's follow run as a timed routine on a placed object (a collected coin flying after the
// car), so the object needs no tracker component of its own. When tracking is switched off or the
// target's object goes inactive, the routine deactivates its user, which sends it back to its pool.

#include "camera/TargetTracker.h"
#include "framework/core/MapObject.h"

class TargetTrackerCorutine {
  public:
    using TrackType = Orvik::TargetTracker::TrackType;
    using TrackMethod = Orvik::TargetTracker::TrackMethod;

    // Follows with `user`'s node, in a routine owned by `user`; restarts a running one.
    void StartTrack(Orvik::MapObject* user);
    void StopTrack();
    bool IsTracking() const { return trackCor.IsRunning(); }

    void UpdateTarget(const engine::Transform* t) { target = t; }
    void UpdateTargetInTheMoment(const engine::Transform* t);
    void UpdateIsSyncDirection(bool b) { isSyncDirection = b; }
    void UpdateTrackType(TrackType type) { trackType = type; }
    // Kept within 1..20.
    void UpdateSpeed(int newSpeed);
    void UpdateBasePos(engine::Vector3 p) { basePos = p; }
    void UpdateIsTrack(bool b) { playTracking = b; }
    float CurrentDistance() const;

    bool playTracking = false;
    bool isSyncDirection = true;
    engine::Ref<const engine::Transform> target;
    int speed = 10;
    TrackType trackType = TrackType::Sync;
    TrackMethod trackMethod = TrackMethod::Lerp;
    engine::Vector3 basePos;
    bool hasLimitHeight = false;
    engine::Vector2 heightRange;

  private:
    engine::Vector3 GoalPos() const;
    engine::Routine Track();

    engine::Ref<Orvik::MapObject> user;
    engine::Coroutine trackCor;
};
