#pragma once
// A billiards lane between two traffic lanes: on its way in the car crosses the near traffic lane, drives
// its own lane between the two while their traffic passes on either side, and crosses the far one on its
// way out. The lanes are `roadWidth` apart, which along the course is `lineDiff`.

#include "course/roads/BilliardsRoad.h"

namespace Orvik {

class LaneRoad;

class ThreeLineRoad : public BilliardsRoad {
  public:
    ThreeLineRoad() = default;
    ThreeLineRoad(const ThreeLineRoad& other);

    float LineDiff() const { return lineDiff; }
    LaneRoad* LeftLane() const { return leftLaneRoad.get(); }
    LaneRoad* RightLane() const { return rightLaneRoad.get(); }

    // A lane nearer the course than this would never meet the traffic lanes beside it.
    static constexpr int kMinThreeLineAngle = 15;

    // Designer values.
    engine::Ref<LaneRoad> leftLaneRoad, rightLaneRoad;
    // The car's road across the traffic lane on the way in and on the way out, one unit long, laid along
    // the course when the floor is laid.
    engine::Ref<engine::Transform> entryTrans, exitTrans;

  protected:
    void OnCloned(const engine::CloneMap& map) override;
    void Place(const LevelTable::Floor& floorInfo) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void MakeRoad() override;
    const std::vector<MapObject*>& GetObstaclesOnRoad() override;
    void UpdateCenterColor() override;
    int MinLaneAngle() const override { return kMinThreeLineAngle; }

  private:
    void PutFan(Vector3 prevFloorPos, Vector3 prevFloorForward, Vector3 forward, bool isClockwise);
    void LayCrossing(engine::Transform* node, Vector3 from, Vector3 to);

    float lineDiff = 8;
};

}  // namespace Orvik
