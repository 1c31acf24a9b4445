#pragma once
// Base of every course segment: a strip `roadWidth` deep along the course and `roadLength` long across
// it. It places itself against the previous floor (pitch, heading, lift), tells the car when it has
// reached the next floor, spawns the floor's traffic, and lays the corner filler of a turn.

#include <vector>

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

#include "course/tables/LevelTable.h"
#include "framework/core/MapObject.h"

namespace Orvik {

class MeshMaker;

class BaseFloor : public MapObject {
  public:
    BaseFloor(const BaseFloor& other);

    virtual void Init(BaseFloor* prevFloor, const LevelTable::Floor& floorInfo, float roadLength,
                      float roadWidth, int floorNum, int totalFloorNum);
    // Stores the same data as Init without placing; the end position becomes the current one.
    void SetParameter(BaseFloor* prevFloor, const LevelTable::Floor& floorInfo, float roadLength,
                      float roadWidth);
    virtual void SetNextFloor(BaseFloor* nextFloor);
    // Turns the car's heading towards this floor's, `interval` × 4 of the way.
    virtual Vector3 UpdateForward(float interval, const engine::Transform* playerTrans);
    // True once the car, past the near edge of the next floor along this floor's heading, moves away
    // from the next floor's far edge, or from this floor's own far edge when the next floor turns.
    virtual bool IsReached(const engine::Transform* playerTrans);
    virtual void Passed();
    virtual void Reached(const engine::Transform* playerTrans);
    virtual void OnCrash() {}

    float RoadLength() const { return roadLength; }
    float RoadWidth() const { return roadWidth; }
    int SlopeAngle() const { return slopeAngle; }
    int HorizontalAngle() const { return horizontalAngle; }
    const LevelTable::Floor& MyFloorInfo() const { return myFloorInfo; }
    BaseFloor* PrevFloor() const { return prevFloor.get(); }
    BaseFloor* NextFloor() const { return nextFloor.get(); }
    Vector3 EndPos() const { return endPos; }
    bool IsPassed() const { return isPassed; }
    int FloorId() const { return floorId; }
    void SetFloorId(int id) { floorId = id; }
    int TotalFloorId() const { return totalFloorId; }
    void SetTotalFloorId(int id) { totalFloorId = id; }
    // The corner filler laid by this floor's turn; none without a turn.
    MeshMaker* Filler() const { return filler.get(); }
    // The road under the corner a turn cuts: a tile's collider on the layer "Floor" one tile back along
    // this floor's heading, present only while the floor turns; none otherwise.
    engine::Collider* CornerSupport() const;
    // An object put for this floor (its side, its scenery) that goes back to its pool with the floor.
    void KeepWithFloor(MapObject* obj);
    int KeptCount() const { return static_cast<int>(keptObjects.size()); }

    // The collider laid under the corner when the floor turns. A template gives it ready made (inactive),
    // so that each copy brings its own from the pool; a floor without one makes it at its first turn.
    void SetCornerSupport(engine::BoxCollider* support);
    void OnCloned(const engine::CloneMap& map) override;

  protected:
    BaseFloor() = default;

    void OnDeactivate() override;

    virtual void Place(const LevelTable::Floor& floorInfo);
    // The placed objects of the obstacles on this floor's road (trains excluded); valid until the next call.
    virtual const std::vector<MapObject*>& GetObstaclesOnRoad();
    // The placed objects of the obstacles (trains excluded) whose colliders overlap the world-axis box;
    // valid until the next call.
    const std::vector<MapObject*>& ObstaclesInBox(Vector3 center, Vector3 halfExtents);
    // A spawn point at one end of the road; shifted into the near lane from the right end and the far
    // lane from the left end.
    virtual Vector3 GetMaxPos(bool isRight, bool isShift);
    MapObject* SpawnObstacle(SpawnerType type, Vector3 spawnPos, bool isRightLane, float speedRate);
    virtual MapObject* SpawnObstacle(SpawnerType type, Vector3 spawnPos, bool isRightLane, float distance,
                                     float speedRate);
    virtual void UpdateCenterColor() {}
    virtual void PutFiller(bool isClockwise);
    // Waits three frames, then retires every obstacle in a box across the floor turned by the angle.
    engine::Routine ClearObstacle(float width, float rotateAngle);

    engine::Ref<BaseFloor> prevFloor;
    engine::Ref<BaseFloor> nextFloor;
    Vector3 endPos;
    bool isPassed = false;
    float roadLength = 100;
    float roadWidth = 4;
    int slopeAngle = 0;
    int horizontalAngle = 0;
    LevelTable::Floor myFloorInfo;
    int floorId = 0;
    int totalFloorId = 0;
    float prevDiff = 99999;

  private:
    void UpdateCornerSupport(bool turned);
    void ReclaimFiller();
    void ReclaimKept();
    engine::Ref<MeshMaker> filler;
    engine::Ref<engine::BoxCollider> cornerSupport;
    std::vector<engine::Ref<MapObject>> keptObjects;
    // Reused between calls so that laying and retiring floors does not allocate once the pools are full.
    std::vector<MapObject*> obstaclesOnRoad;
    std::vector<engine::Collider*> overlapBuffer;
};

}  // namespace Orvik
