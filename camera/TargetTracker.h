#pragma once
// Moves its object after a target every frame, at a rate, keeping an offset when asked, and turns it
// toward the target's heading when asked.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Orvik {

class TargetTracker : public engine::MonoBehaviour {
  public:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;

    enum class TrackType : int { Sync = 0, DiffSync = 1 };
    enum class TrackMethod : int { Lerp = 0, Slerp = 1 };

    TargetTracker() = default;
    TargetTracker(const TargetTracker& other);

    const engine::Transform* Target() const { return target.get(); }
    TrackType MyTrackType() const { return trackType; }
    int Speed() const { return speed; }
    bool PlayTracking() const { return playTracking; }
    Vector3 BasePos() const { return basePos; }

    void UpdateTarget(const engine::Transform* t) { target = t; }
    // Also jumps to where the target would have it now.
    void UpdateTargetInTheMoment(const engine::Transform* t);
    void UpdateIsSyncDirection(bool b) { isSyncDirection = b; }
    void UpdateTrackType(TrackType type) { trackType = type; }
    // Kept within 1..20.
    void UpdateSpeed(int newSpeed);
    void UpdateBasePos(Vector3 p) { basePos = p; }
    void UpdateIsTrack(bool b) { playTracking = b; }
    // Distance to the target; 0 without one.
    float CurrentDistance() const;

    // Scene values.
    bool playTracking = false;
    bool isSyncDirection = true;
    engine::Ref<const engine::Transform> target;
    int speed = 10;
    TrackType trackType = TrackType::Sync;
    TrackMethod trackMethod = TrackMethod::Lerp;
    bool hasLimitHeight = false;
    Vector2 heightRange;

  protected:
    void Awake() override;
    void Update() override;

    // Where the follow is heading: the target, plus the offset for DiffSync.
    Vector3 GoalPos() const;
    void SyncPos(float deltaTime);

    Vector3 basePos;
};

}  // namespace Orvik
