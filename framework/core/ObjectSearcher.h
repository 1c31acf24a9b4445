#pragma once
// Physics look-ups by shape for the course and the car: what lies in a box or sphere, and what a ray,
// sphere or box swept along a direction meets first.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Orvik {

class ObjectSearcher {
  public:
    enum class Form : int { Sphere = 0, Box = 1, Point = 2 };

    // Box: the colliders overlapping an unturned box of these half extents. Sphere: those overlapping a
    // sphere of radius halfExtents.x. Point: none.
    static std::vector<engine::Collider*> GetObject(Form form, engine::Vector3 center,
                                                    engine::Vector3 halfExtents, uint32_t layerMask);
    // Whether a ray meets anything on the layers.
    static bool HasObject(engine::Vector3 center, engine::Vector3 direction, float distance,
                          uint32_t layerMask);
    // The node of the collider met first: a sphere of radius halfExtents.x swept along the ray for Sphere,
    // the plain ray for any other form; null when nothing is met.
    static engine::Transform* RaycastHit(Form form, engine::Vector3 origin, engine::Vector3 halfExtents,
                                         engine::Vector3 direction, float distance, uint32_t layerMask);
    // Whether an unturned box of these half extents swept along the direction meets anything on the layers.
    static bool HasObjectInBox(engine::Vector3 origin, engine::Vector3 halfExtents, engine::Vector3 direction,
                               float distance, uint32_t layerMask);
};

}  // namespace Orvik
