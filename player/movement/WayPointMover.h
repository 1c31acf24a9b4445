#pragma once
// Follows a list of points instead of a heading: each call moves a little further along the current leg
// (spherical interpolation between its two ends) and steps on to the next leg once this one is done. The
// roundabout hands one to the car and to its traffic.

#include <deque>
#include <vector>

#include "engine/core/Math.h"

namespace Orvik {

class WayPointMover {
  public:
    using Vector3 = engine::Vector3;

    // Starts over on `points`: the first is both ends of the first leg, so the first call steps on.
    void Init(const std::vector<Vector3>& points);
    void UpdateBezier();
    // The point `moveSpeed` × the step time further along the path.
    Vector3 GetNextPoint(float moveSpeed);
    // The same with an explicit step time, for callers outside a physics step.
    Vector3 GetNextPoint(float moveSpeed, float dt);

    bool IsFinished() const { return wayPointQueue.empty() && currentRatio >= 1.0f; }
    Vector3 CurrentPoint() const { return currentPoint; }
    Vector3 NextPoint() const { return nextPoint; }
    float CurrentRatio() const { return currentRatio; }
    int RemainingCount() const { return static_cast<int>(wayPointQueue.size()); }

  private:
    std::deque<Vector3> wayPointQueue;
    Vector3 currentPoint;
    Vector3 nextPoint;
    float currentLength = 0;
    float currentRatio = 0;
};

}  // namespace Orvik
