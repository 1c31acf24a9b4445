#pragma once
// Small geometry helpers: angles, Hermite splines, Bezier curves and jump parabolas.

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace Orvik {

class OrvikMath {
  public:
    // atan2(v.y, v.x) in degrees.
    static float VecToDeg(engine::Vector2 v);
    // Cubic Hermite curve from p1 to p2 with end tangents v1 and v2.
    static engine::Vector3 CalcSpline(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 v1,
                                      engine::Vector3 v2, float t);
    // de Casteljau on at least two points; fewer give the single point or zero.
    static engine::Vector3 CalcBezierPos(std::span<const engine::Vector3> points, float rate);
    static engine::Vector3 CalcBezierPos(const std::vector<engine::Vector3>& points, float rate) {
        return CalcBezierPos(std::span<const engine::Vector3>(points), rate);
    }
    // The point forward * x + up * y of a throw at speed v0 and angle deg under the physics gravity.
    static engine::Vector3 GetParabolaPos(float v0, float deg, float x, engine::Vector3 forward);
    // The same under the vertical gravity given.
    static engine::Vector3 GetParabolaPos(float v0, float deg, float x, engine::Vector3 forward,
                                          float gravityY);

  private:
    static float Deg2Rad(float deg) { return deg * 0.017453292f; }
    static float Pow(float a, int n);
};

}  // namespace Orvik
