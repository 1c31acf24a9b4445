#pragma once
// The game scene as a designer would lay it out in an editor: the managers, the camera and the light,
// with their tuned values.

namespace content {

inline constexpr const char* kGameSceneName = "Game";

// Registers the game scene with the engine's scene manager.
void RegisterGameScene();
// Builds the scene's objects (what a scene load runs).
void BuildGameScene();

}  // namespace content
