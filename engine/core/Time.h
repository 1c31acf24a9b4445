#pragma once
// The engine's clock as the game reads it. The runtime advances it; tests inject exact frame times.

#include <cstdint>

namespace engine::Time {

// Scaled seconds of the current frame (the fixed step inside FixedUpdate), capped at 1/3 s.
float deltaTime();
float unscaledDeltaTime();
// Scaled seconds since start-up, at the start of the frame (the fixed time inside FixedUpdate).
float time();
float unscaledTime();
// Real seconds since start-up; ignores the time scale.
float realtimeSinceStartup();
float fixedDeltaTime();
void SetFixedDeltaTime(float seconds);
float timeScale();
// 0 pauses game time: no fixed steps, no game-time waits.
void SetTimeScale(float scale);
uint64_t frameCount();

}  // namespace engine::Time
