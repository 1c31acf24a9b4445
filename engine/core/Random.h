#pragma once
// The engine's random draws: integer ranges exclude the upper bound, float ranges include it.
// Unseeded in play; tests and --seed call InitState.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine::Random {

void InitState(uint32_t seed);
// [0, 1], both ends included.
float value();
// [a, b); a when b <= a.
int Range(int a, int b);
// [a, b], both ends included.
float Range(float a, float b);
Vector2 insideUnitCircle();
Vector3 insideUnitSphere();
Vector3 onUnitSphere();

}  // namespace engine::Random
