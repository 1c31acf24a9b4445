#pragma once
// The two-lane road that crosses a floor: from a random moment on it sends vehicles alternately along the
// far lane (from the left end) and the near lane (from the right end) at a steady interval, with a few
// already on their way when it comes into view. A crash on its floor stops new traffic.

#include <functional>

#include "course/floors/BaseFloor.h"
#include "course/floors/BaseSide.h"

namespace engine {
class Renderer;
}

namespace Orvik {

class SideRoad : public BaseSide {
  public:
    SideRoad() = default;
    SideRoad(const SideRoad& other) : BaseSide(other), sideFloor(other.sideFloor) {}

    using MapObject::Activate;

    virtual void UpdateSideRoadColor();
    // `spawnInterval` is asked once per spawn routine for the pause between two vehicles.
    virtual void Activate(BaseFloor* floor, std::function<float()> spawnInterval);
    void UpdateSpeedRate(float rate) { speedRate = rate; }
    void UpdateSpawnInterval(std::function<float()> interval);
    void OnCrash() override;
    // Draws a vehicle kind for the current level and sends it from `spawnPos`.
    MapObject* PutObstacle(Vector3 spawnPos, bool isRightLane);
    MapObject* SpawnObstacle(SpawnerType type, Vector3 spawnPos, bool isRightLane, float rate);
    virtual Vector3 GetMaxPos(bool isRight, bool isShift);

    // The vehicle kind for a draw `r` in [0, 1] at `level`.
    static SpawnerType VehicleFor(int level, float r);

    float SpeedRate() const { return speedRate; }
    bool IsCrash() const { return isCrash; }
    bool IsSpawning() const { return obstacleCor.IsRunning(); }
    BaseFloor* MyFloor() const { return myFloor.get(); }

    // Designer value: the road surface, which also gives the road's centre; may be absent.
    engine::Ref<engine::Renderer> sideFloor;

  protected:
    void OnCloned(const engine::CloneMap& map) override;
    void OnDeactivate() override;
    virtual engine::Routine SpawnObstacle(std::function<float()> interval);
    engine::Routine PutFirstObstacle();
    void StopSpawning();

    float speedRate = 1;
    bool isCrash = false;
    engine::Ref<BaseFloor> myFloor;
    int currentLevel = 0;
    Vector3 centerPos;
    engine::Coroutine obstacleCor;
    engine::Coroutine firstCor;
};

}  // namespace Orvik
