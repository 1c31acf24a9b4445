#pragma once
// The engine's input as game code reads it: touches, the mouse and a few keys, as they were at the start
// of this frame's Update. Positions are screen pixels, origin bottom-left. Fed by the InputSystem; with
// none, there is simply no input.

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    float deltaTime = 0;    // seconds since the previous frame
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { None = 0, Escape, F3, F11, Space, Return };

namespace Input {

int touchCount();
// Touch 0 is the finger that went down first. An index outside 0..touchCount-1 is a programming error
// (std::invalid_argument).
Touch GetTouch(int index);
// A touch screen is there (or the scripted finger plays). Without one, the mouse stands in.
bool touchSupported();

// Button 0 is the left one (a touch screen's first finger works it too), 1 the right, 2 the middle.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
// z is 0.
Vector3 mousePosition();

bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);

}  // namespace Input

}  // namespace engine
