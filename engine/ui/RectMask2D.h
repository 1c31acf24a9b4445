#pragma once
// Clips the drawing and the touches of everything below it to its own rectangle (a scroll view's
// viewport).

#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Behaviour {};

}  // namespace engine
