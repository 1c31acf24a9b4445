#pragma once
// Sends a roundabout's traffic from where it stands, along its own forward, at an interval drawn anew for
// each wait; a crash on its floor stops it.

#include <functional>

#include "course/floors/BaseFloor.h"
#include "framework/core/MapObject.h"

namespace Orvik {

class ObstacleSpawner : public MapObject {
  public:
    ObstacleSpawner() = default;
    ObstacleSpawner(const ObstacleSpawner& other) : MapObject(other), laneLength(other.laneLength) {}

    using MapObject::Activate;
    // Waits drawn from [1.1, 2.2] seconds.
    void Activate(BaseFloor* owner, float speedRate, bool putFirstObstacle);
    void Activate(BaseFloor* owner, float speedRate, std::function<float()> interval, bool putFirstObstacle);
    // Stops sending traffic and goes back to the pool.
    void Deactivate() override;
    void OnCrash();
    MapObject* Spawn(Vector3 pos);

    bool IsSpawning() const { return obstacleCor.IsRunning(); }
    bool IsCrash() const { return isCrash; }
    float SpeedRate() const { return speedRate; }

    // Designer value: its vehicles drive laneLength × 3.3 straight before they retire.
    float laneLength = 10;

  protected:
    void Awake() override;
    void OnDeactivate() override;

  private:
    void StopSpawning();
    engine::Routine SpawnRoutine(std::function<float()> interval);
    engine::Routine FirstTraffic();

    engine::Ref<BaseFloor> owner;
    float speedRate = 1;
    int currentLevel = 1;
    bool isCrash = false;
    engine::Coroutine obstacleCor;
    engine::Coroutine firstCor;
};

}  // namespace Orvik
