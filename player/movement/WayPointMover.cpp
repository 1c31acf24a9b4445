/*
 * Init queues the points, UpdateBezier takes them off leg by leg, and GetNextPoint advances a
 * ratio along the current leg.
 */
#include "player/movement/WayPointMover.h"

#include "engine/core/Time.h"

namespace Orvik {

using engine::Vector3;

void WayPointMover::Init(const std::vector<Vector3>& points) {
    wayPointQueue.assign(points.begin(), points.end());
    currentRatio = 0;
    currentLength = 0;
    if (wayPointQueue.empty()) return;
    currentPoint = nextPoint = wayPointQueue.front();
    wayPointQueue.pop_front();
    UpdateBezier();
}

void WayPointMover::UpdateBezier() {
    // With no points left, the last leg and its ratio stay as they are, which lets IsFinished see
    // the end.
    if (wayPointQueue.empty()) return;
    currentRatio = 0;
    currentPoint = nextPoint;
    nextPoint = wayPointQueue.front();
    wayPointQueue.pop_front();
    currentLength = Vector3::Distance(currentPoint, nextPoint);
}

Vector3 WayPointMover::GetNextPoint(float moveSpeed) {
    return GetNextPoint(moveSpeed, engine::Time::deltaTime());
}

Vector3 WayPointMover::GetNextPoint(float moveSpeed, float dt) {
    // A leg without length, such as the first, is skipped before the division below.
    if (currentLength <= 0) {
        UpdateBezier();
        return currentPoint;
    }
    // Speed 9 on a leg of 3 with dt 0.02 adds 0.06.
    currentRatio += moveSpeed / currentLength * dt;
    const Vector3 p = Vector3::Slerp(currentPoint, nextPoint, engine::Mathf::Clamp01(currentRatio));
    if (currentRatio >= 1) UpdateBezier();
    return p;
}

}  // namespace Orvik
