#pragma once
// A diagonal lane: the car turns off the course at the start turnaround, drives `laneLength` along a lane
// laid at `directAngle` to the course, and turns back at the end turnaround, like a ball off a cushion.
// The floor sits at the lane's centre facing along it; the next floor is laid from the lane's end. Lane
// markings through both turns are strips built at run time and go back to their pool with the floor.

#include <vector>

#include "course/floors/AirSpace.h"

namespace Orvik {

class MeshMaker;
class TurnaroundPoint;

class BilliardsRoad : public AirSpace {
  public:
    BilliardsRoad() = default;
    BilliardsRoad(const BilliardsRoad& other);

    void SetNextFloor(BaseFloor* nextFloor) override;
    Vector3 UpdateForward(float interval, const engine::Transform* playerTrans) override;
    // Done once the car has driven out of the end turnaround while driving.
    bool IsReached(const engine::Transform* playerTrans) override;
    void Passed() override;
    void Reached(const engine::Transform* playerTrans) override;
    void OnCrash() override { isCrash = true; }

    int DirectAngle() const { return directAngle; }
    int LaneLength() const { return laneLength; }
    bool IsRightStraight() const { return isRightStraight; }
    bool IsCrash() const { return isCrash; }
    TurnaroundPoint* StartPoint() const { return startTurnaroundPoint.get(); }
    TurnaroundPoint* EndPoint() const { return endTurnaroundPoint.get(); }
    const std::vector<engine::Ref<MeshMaker>>& MeshMakerList() const { return meshMakerList; }
    // The lane's heading in the world.
    Vector3 LaneForward() const { return Forward(); }

    // The steepest lane the turnarounds steer through, and the shortest lane, in degrees and units.
    static constexpr int kMaxAngle = 60;
    static constexpr int kMinLaneLength = 8;

    // Designer values.
    engine::Ref<TurnaroundPoint> startTurnaroundPoint, endTurnaroundPoint;
    // The car's lane, one unit long in the template: stretched to the lane's length when laid.
    engine::Ref<engine::Transform> laneTrans;
    // The diagonal road the lane is part of (traffic enters it well before the lane), one unit long in the
    // template; it also carries the car over the corners of both turns.
    engine::Ref<engine::Transform> roadTrans;
    bool isApperCar = false;

  protected:
    void OnCloned(const engine::CloneMap& map) override;
    void Place(const LevelTable::Floor& floorInfo) override;
    void OnDeactivate() override;
    Vector3 GetMaxPos(bool isRight, bool isShift) override;
    MapObject* SpawnObstacle(SpawnerType type, Vector3 spawnPos, bool isRightLane, float distance,
                             float speedRate) override;
    const std::vector<MapObject*>& GetObstaclesOnRoad() override;
    void UpdateCenterColor() override;
    using BaseFloor::PutFiller;

    virtual void MakeRoad();
    // The lane marking through a turn, from the corner of the floor at `prevFloorPos`.
    virtual void PutFiller(Vector3 prevFloorPos, Vector3 prevFloorForward, Vector3 forward, bool isClockwise);
    // Strips of this floor's side along the lane, from the start point to `endPos`.
    virtual void PutSideFloor(Vector3 forward, Vector3 endPos);

    // Keeps the entry's angle and length where the lane can be driven, saying so in the log.
    void SanitizeLane(int minAbsAngle);
    // The smallest angle off the course this kind of lane can be laid at.
    virtual int MinLaneAngle() const { return 0; }
    // The previous floor's forward, or the course's when there is none.
    Vector3 PrevForward() const;
    Vector3 PrevEndPos() const;
    // The lane's marking strips of a turn, built in the maker's space (shared by the road-surface variant).
    void PutTurnStrip(Vector3 prevFloorPos, Vector3 prevFloorForward, Vector3 forward, bool isClockwise,
                      bool roadSurface);
    MeshMaker* TakeMaker(SpawnerType type);
    void StretchLane(float length);
    // Where the side strips along the lane start: under the start point, a little below the course.
    Vector3 SideStart() const;
    // The grass the plain placement put under the floor goes as low as the strips along the lane.
    void LowerOwnSide();
    static constexpr float kSideDrop = 0.15f;
    // The z extent of the lane between its two turnarounds.
    float LaneDepth() const;

    int directAngle = 30;
    int laneLength = 20;
    bool isRightStraight = true;
    bool isCrash = false;
    std::vector<engine::Ref<MeshMaker>> meshMakerList;
    engine::Coroutine clearCor;
};

}  // namespace Orvik
