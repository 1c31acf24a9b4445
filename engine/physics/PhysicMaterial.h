#pragma once
// Surface of a collider: friction and bounce. Two touching colliders combine theirs by the average.

namespace engine {

struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;  // kept for authored data; the solver uses one friction, the dynamic one
    float bounciness = 0.0f;
};

}  // namespace engine
