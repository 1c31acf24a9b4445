#pragma once
// A roundabout the car drives half around: in from the south, along the ring on the west side, out to the
// north onto the next floor, following way points instead of a heading. Traffic joins the ring from an
// approach road at `startAngle` + 180 on the ring, drives round clockwise (as the car does) and leaves at
// `endAngle` + 180. Ring angles: 0 south (towards the coming car), 90 west, 180 north, 270 east.

#include <vector>

#include "course/roads/BilliardsRoad.h"

namespace engine {
class Renderer;
}

namespace Orvik {

class ObstacleSpawner;
class ObstacleTurnaroundPoint;
class PlayerMover;

class Roundabout : public BilliardsRoad {
  public:
    Roundabout() = default;
    Roundabout(const Roundabout& other);

    void Reached(const engine::Transform* cTrans) override;
    void Passed() override;
    Vector3 UpdateForward(float interval, const engine::Transform* playerTrans) override;
    void OnCrash() override;

    // The point of the ring at `angle` (degrees, see above) and `radius` from its centre.
    Vector3 GetRoundPoint(float angle, float r) const;
    // From `start` onto the ring 15 degrees after `from`, round every 15 degrees at the radius moved by
    // `radiusDiff`, and out radially at `to`.
    std::vector<Vector3> GetWayPoints(Vector3 start, float from, float to, float radiusDiff) const;

    const std::vector<Vector3>& WayPoints() const { return wayPoints; }
    Vector3 RingCenter() const;
    int StartAngle() const { return startAngle; }
    int EndAngle() const { return endAngle; }
    ObstacleSpawner* Spawner() const { return obstacleSpawner.get(); }
    ObstacleTurnaroundPoint* StartObstaclePoint() const { return startObstacleTurnaroundPoint.get(); }
    ObstacleTurnaroundPoint* EndObstaclePoint() const { return endObstacleTurnaroundPoint.get(); }

    // Designer values.
    float radius = 25;
    float sideRoadLength = 7;
    int startAngle = 90;
    int endAngle = 270;
    engine::Ref<engine::Transform> startObstacleTrans, endObstacleTrans, roundPart, obstaclePosTrans;
    engine::Ref<ObstacleTurnaroundPoint> startObstacleTurnaroundPoint, endObstacleTurnaroundPoint;
    bool isDebugView = false;
    // The car's approach and exit stretches and the island's lawn, coloured by the level's look.
    engine::Ref<engine::Renderer> approachFloor, exitFloor, islandGround;

  protected:
    void OnCloned(const engine::CloneMap& map) override;
    void Awake() override;
    void Place(const LevelTable::Floor& floorInfo) override;
    void OnActivate() override;
    void OnDeactivate() override;
    const std::vector<MapObject*>& GetObstaclesOnRoad() override;
    void PutFiller(Vector3, Vector3, Vector3, bool) override {}
    void UpdateCenterColor() override;

  private:
    // Keeps the ring and its stretches clear of the neighbouring floors, saying so in the log.
    void SanitizeRing();

    std::vector<Vector3> wayPoints;
    engine::Ref<PlayerMover> playerMover;
    engine::Ref<ObstacleSpawner> obstacleSpawner;
    int templateStartAngle = 90;
    int templateEndAngle = 270;
};

}  // namespace Orvik
