/*
 * Reads the first touch, or the left mouse button on a device without touch, as one phase and one
 * position. The world and viewport conversions build on that position. A caller that must tell no
 * touch from a touch at (0, 0) has to check the phase.
 */
#include "player/input/TapUtility.h"

#include "engine/core/Camera.h"
#include "engine/input/Input.h"

namespace Orvik {

using engine::Input::GetMouseButton;
using engine::Input::GetMouseButtonDown;
using engine::Input::GetMouseButtonUp;

TouchInfo TapUtility::GetTouchInfo() {
    if (engine::Input::touchSupported()) {
        if (engine::Input::touchCount() <= 0) return TouchInfo::None;
        return static_cast<TouchInfo>(engine::Input::GetTouch(0).phase);
    }
    // The press is tested before the held state, which is also true in that frame; the other way
    // round Began would be reported as Moved. A held button gives Moved even when the mouse is
    // still.
    if (GetMouseButtonDown(0)) return TouchInfo::Began;
    if (GetMouseButtonUp(0)) return TouchInfo::Ended;
    if (GetMouseButton(0)) return TouchInfo::Moved;
    return TouchInfo::None;
}

engine::Vector2 TapUtility::GetTouchPosition() {
    if (engine::Input::touchSupported()) {
        if (engine::Input::touchCount() <= 0) return {0, 0};
        TouchPos = engine::Input::GetTouch(0).position;
        return TouchPos;
    }
    if (GetTouchInfo() == TouchInfo::None) return {0, 0};
    const engine::Vector3 m = engine::Input::mousePosition();
    return {m.x, m.y};
}

engine::Vector2 TapUtility::GetTouchWorldPosition(const engine::Camera& camera) {
    const engine::Vector2 t = GetTouchPosition();
    const engine::Vector3 w = camera.ScreenToWorldPoint({t.x, t.y, 0});
    return {w.x, w.y};
}

// Goes from screen to world and from there to the viewport, with z set to 0 in between.
engine::Vector2 TapUtility::GetTouchViewportPosition(const engine::Camera& camera) {
    const engine::Vector2 w = GetTouchWorldPosition(camera);
    const engine::Vector3 v = camera.WorldToViewportPoint({w.x, w.y, 0});
    return {v.x, v.y};
}

}  // namespace Orvik
