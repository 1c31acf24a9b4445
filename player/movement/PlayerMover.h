#pragma once
// Drives the car along the course: while the finger is down the speed rises from wherever it was toward
// the top speed along the push curve, when it is lifted it falls to zero along the stop curve. Each physics
// step moves the body forward by speed × step, lets the floor under the car steer it, scores distance and
// hands the car on from floor to floor.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "player/core/ActorMover.h"
#include "player/movement/WayPointMover.h"

namespace engine {
class Rigidbody;
}

namespace Orvik {

class BaseFloor;
class MapObject;
class PlayerProvider;

class PlayerMover : public ActorMover {
  public:
    struct MovementInfo {
        float duration = 0.5f;
        // Elapsed fraction of the duration → fraction of the way from the start value to the target.
        engine::AnimationCurve animeCurve;
    };

    // The rigid body's constraint sets.
    static constexpr int kDrivingConstraints = 96;
    static constexpr int kFlightConstraints = 114;
    static constexpr int kFreeConstraints = 0;
    // The power-up cruise zooms the camera in to 50° and back out to 45° over this.
    static constexpr float kCruiseZoomSeconds = 0.3f;

    PlayerMover();
    PlayerMover(const PlayerMover& other);

    void Prepare(PlayerProvider* owner);
    void Init() override;
    void UpdateUpdateOperationState(TouchInfo touchInfo, engine::Vector2 normalizedDistanceToDrag,
                                    engine::Vector2 normalizedDistanceToPrevTapPos, float touchTime) override;
    void Activate();
    void Deactivate(MapObject* opp, float speedRate);
    void Reactivate() override;
    void OnBlowUp();
    void OnGoal();
    void Jump();
    void Land();
    // A billiards road's turnaround jumps the car ahead to `targetFloor`.
    void SkipFloor(BaseFloor* targetFloor);

    float CurrentSpeedRate() const;
    BaseFloor* CurrentFloor() const { return currentFloor.get(); }
    float CurrentSpeed() const { return currentSpeed; }
    bool IsBraking() const { return isBraking; }
    bool IsMaxSpeed() const { return isMaxSpeed; }
    bool IsPushing() const;
    TouchInfo CurrentTouchInfo() const { return currentTouchInfo; }

    // Designer values.
    int baseMaxSpeed = 9;
    MovementInfo pushInfo;
    MovementInfo stopInfo;
    int addScoreDistance = 2;
    // False while a way-point path steers the car instead of the floors (on a roundabout).
    bool IsKinematic = true;

    // The path follower the roundabout starts when the car reaches it.
    Orvik::WayPointMover& MyWayPointMover() { return wayPointMover; }

  protected:
    void Awake() override;
    void FixedUpdate() override;

  private:
    void CheckReachPoint();
    void ReachedCurrentFloor();
    void Rotate();
    void UpdateSpeed(float dt);
    void UpdateIsMaxSpeed();
    void Move(float dt);
    void Push(float dt, float speed);
    void Stop(float dt);
    void FollowRoad(engine::Vector3& target);
    void NonKinematicMove(float dt);
    void UpdateForward(float dt);
    void EndFlight();
    void Park(engine::Vector3 floorPos);
    engine::Routine AirControl();

    PlayerProvider* provider = nullptr;
    engine::Rigidbody* rb = nullptr;
    float currentSpeed = 0;
    bool isMaxSpeed = false;
    engine::Ref<BaseFloor> currentFloor;
    int oldPositionZ = 0;
    bool isBraking = false;
    TouchInfo currentTouchInfo = TouchInfo::Began;
    float timer = 0;
    float currentMaxSpeed = 0;
    int addScoreValue = 1;
    Orvik::WayPointMover wayPointMover;
    engine::Coroutine airCor;
};

}  // namespace Orvik
