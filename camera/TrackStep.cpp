/*
 * Moves a transform by a share of the remaining way, so steps shrink as it nears the goal.
 */
#include "camera/TrackStep.h"

namespace Orvik::TrackStep {

void Follow(engine::Transform& self, const engine::Transform& target, engine::Vector3 goal, bool slerp,
            int speed, bool hasLimitHeight, engine::Vector2 heightRange, bool syncDirection,
            float deltaTime) {
    using engine::Vector3;
    // At 1/60 s and speed 10 this is about 0.167, a sixth of the gap.
    const float rate = deltaTime * static_cast<float>(speed);
    const Vector3 from = self.position();
    Vector3 next = slerp ? Vector3::Slerp(from, goal, rate) : Vector3::Lerp(from, goal, rate);
    if (hasLimitHeight) next.y = engine::Mathf::Clamp(next.y, heightRange.x, heightRange.y);
    self.SetPosition(next);
    if (syncDirection) {
        const Vector3 forward = Vector3::Lerp(self.forward(), target.forward(), rate * 0.8f);
        // Opposite headings can blend to almost nothing, which gives no direction to face.
        if (forward.sqrMagnitude() > 1e-10f) self.SetForward(forward);
    }
}

}  // namespace Orvik::TrackStep
