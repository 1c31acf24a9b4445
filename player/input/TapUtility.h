#pragma once
// The primary touch as the game reads it: its phase and its screen position. Without a touch screen the
// left mouse button stands in.

#include "engine/core/Math.h"
#include "player/core/TouchInfo.h"

namespace engine {
class Camera;
}

namespace Orvik {

class TapUtility {
  public:
    static TouchInfo GetTouchInfo();
    // Screen pixels; (0, 0) with no finger down.
    static engine::Vector2 GetTouchPosition();
    static engine::Vector2 GetTouchWorldPosition(const engine::Camera& camera);
    static engine::Vector2 GetTouchViewportPosition(const engine::Camera& camera);
    static engine::Vector2 GetDistance(engine::Vector2 basePos, engine::Vector2 currentPos) {
        return currentPos - basePos;
    }

    // The last device touch position read.
    static inline engine::Vector2 TouchPos{0, 0};
};

}  // namespace Orvik
