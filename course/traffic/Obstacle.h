#pragma once
// Base of the vehicles and trains a road or railway sends across its floor: it drives straight along its
// forward for the distance its floor gives it and goes back to the pool; it stops and rolls when its body
// meets the car or other traffic; it flies off when the powered-up car or its barrier hits it; and, when
// the car decides it has crashed into it, it ends the run.

#include "course/floors/BaseFloor.h"
#include "course/floors/ISpawnedObstacle.h"
#include "framework/core/MapObject.h"
#include "player/core/IPlayerObstacle.h"
#include "player/movement/WayPointMover.h"

namespace engine {
class Rigidbody;
class ParticleSystem;
}  // namespace engine

namespace Orvik {

class MapModel;

class Obstacle : public MapObject, public ISpawnedObstacle, public IPlayerObstacle {
  public:
    Obstacle() = default;
    Obstacle(const Obstacle& other);

    void Init(BaseFloor* floor, float distance, float speedRate) override;
    // The car crashed into this obstacle: shake, vibrate, end the run, roll.
    void OnCrashToPlayer(engine::Transform* playerTrans) override;
    virtual void Roll(engine::Transform* playerTrans);
    // The car's barrier touched it: thrown aside and up, then it explodes.
    virtual void OnCrashBarrier(Vector3 centerPos);
    // Blown up by the powered-up car: it flies forward and up, scores, then explodes.
    void Lanch() override;

    static float GetAngleXZ(Vector3 v);

    int MyTotalFloorId() const;
    BaseFloor* MyFloor() const { return myFloor.get(); }
    bool IsCrash() const { return isCrash; }
    bool CanMove() const { return canMove; }
    float CurrentSpeed() const { return currentSpeed; }
    float MovingDistance() const { return movingDistance; }
    float MaxDistance() const { return maxDistance; }
    engine::Rigidbody* Body() const { return rb; }
    MapModel* Model() const { return mapModel; }

    // Designer value: units per second before the road's speed factor.
    int speed = 10;
    // Straight driving along the forward (true) or along the way points of a roundabout (false); straight
    // again after every Init.
    bool IsKinematic = true;
    Orvik::WayPointMover& MyWayPointMover() { return wayPointMover; }

  protected:
    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    virtual void Stop(engine::Transform* oppTrans);
    void Crash(engine::Transform* opp);
    void StartExplode();
    engine::Routine Explode();
    // The model found again when a subclass replaces it.
    void FindModel();
    // Shakes the game camera when there is one.
    static void Shake(float power, float duration);

    float currentSpeed = 0;
    engine::Rigidbody* rb = nullptr;
    float movingDistance = 0;
    float maxDistance = 0;
    engine::Ref<BaseFloor> myFloor;
    bool canMove = false;
    bool isCrash = false;
    engine::ParticleSystem* explosionEffect = nullptr;
    MapModel* mapModel = nullptr;
    engine::Coroutine explodeCor;
    Orvik::WayPointMover wayPointMover;
};

}  // namespace Orvik
