#pragma once
// Touching the interface from code: tests, the bot and tools find a widget by name and tap it through
// the event system, so everything that would stop a finger (a fade over it, an inactive panel, a group
// that lets touches through) stops this one too. Touches are queued for the next frame.
//
//   UiTouch::Tap("StartArea");   // down and up at its centre, processed in the next frame
//   runtime.Step(1.0 / 60);

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::UiTouch {

// The centre of the active object's rectangle in screen pixels; false when there is no such object
// or it has no rectangle.
bool CenterOf(const std::string& name, Vector2& out);
bool CenterOf(const GameObject* go, Vector2& out);

void PressAt(Vector2 screen, int pointerId = 0);
void MoveTo(Vector2 screen, int pointerId = 0);
void ReleaseAt(Vector2 screen, int pointerId = 0);
// Down and up in the same frame.
void TapAt(Vector2 screen, int pointerId = 0);

// False when the named object is not found; the touch then is not queued.
bool Press(const std::string& name, int pointerId = 0);
bool Release(const std::string& name, int pointerId = 0);
bool Tap(const std::string& name, int pointerId = 0);

// What a touch at the point would land on.
GameObject* HitAt(Vector2 screen);
// Whether a touch at the named object's centre lands on it or on something inside it.
bool IsTouchable(const std::string& name);

}  // namespace engine::UiTouch
