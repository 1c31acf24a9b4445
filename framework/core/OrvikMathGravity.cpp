// The parabola under the physics world's gravity; kept apart so the pure math builds without physics.

#include "engine/physics/Physics.h"
#include "framework/core/OrvikMath.h"

namespace Orvik {

engine::Vector3 OrvikMath::GetParabolaPos(float v0, float deg, float x, engine::Vector3 forward) {
    return GetParabolaPos(v0, deg, x, forward, engine::Physics::gravity().y);
}

}  // namespace Orvik
