#pragma once
// Process-wide facts: target frame rate, the persistent data folder, headless or windowed, quitting.

#include <string>

namespace engine::Application {

int targetFrameRate();
void SetTargetFrameRate(int fps);
// The folder where preferences, object storage and logs live.
const std::string& persistentDataPath();
void SetPersistentDataPath(std::string path);
bool isHeadless();
void SetHeadless(bool headless);
void Quit();

}  // namespace engine::Application

namespace engine::Screen {

// The drawable size in pixels (portrait 540 x 960 unless a window says otherwise).
int width();
int height();
float dpi();
void SetSize(int width, int height);

}  // namespace engine::Screen
