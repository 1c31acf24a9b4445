#pragma once
// The one follow step that the tracker component and the tracking routine of placed objects share.

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Orvik::TrackStep {

// Moves `self` toward `goal` by `deltaTime` × `speed` (lerp or slerp), clamps its height when asked,
// and turns its forward toward the target's by `deltaTime` × `speed` × 0.8 when asked.
void Follow(engine::Transform& self, const engine::Transform& target, engine::Vector3 goal, bool slerp,
            int speed, bool hasLimitHeight, engine::Vector2 heightRange, bool syncDirection, float deltaTime);

}  // namespace Orvik::TrackStep
