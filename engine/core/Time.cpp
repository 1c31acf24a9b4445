/*
 * Answers questions about time, frame rate, screen size and quitting. Clock values and the target
 * frame rate live in the TimeState that T() looks up on each call, so they follow whichever
 * Runtime is current. The data path, headless flag and screen size are file-level variables that
 * need no Runtime.
 */
#include "engine/core/Time.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Used while no Runtime is current; a value set then is stored here, not in a Runtime.
TimeState fallback;
TimeState& T() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->time() : fallback;
}
}  // namespace

namespace Time {
float deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float time() {
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
float unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float realtimeSinceStartup() {
    return static_cast<float>(T().realtime);
}
float fixedDeltaTime() {
    return T().fixedDeltaTime;
}
void SetFixedDeltaTime(float seconds) {
    // A zero, negative or NaN step fails this test and the old step stays.
    if (seconds > 0) T().fixedDeltaTime = seconds;
}
float timeScale() {
    return T().timeScale;
}
void SetTimeScale(float scale) {
    T().timeScale = scale < 0 ? 0 : scale;
}
uint64_t frameCount() {
    return T().frameCount;
}
}  // namespace Time

namespace Application {
namespace {
std::string dataPath = ".";
bool headless = false;
}  // namespace
int targetFrameRate() {
    return T().targetFrameRate;
}
void SetTargetFrameRate(int fps) {
    T().targetFrameRate = fps;
}
const std::string& persistentDataPath() {
    return dataPath;
}
void SetPersistentDataPath(std::string path) {
    dataPath = std::move(path);
}
bool isHeadless() {
    return headless;
}
void SetHeadless(bool value) {
    headless = value;
}
void Quit() {
    if (Runtime* rt = Runtime::Current()) rt->RequestQuit();
}
}  // namespace Application

namespace Screen {
namespace {
int screenWidth = 540;
int screenHeight = 960;
}  // namespace
int width() {
    return screenWidth;
}
int height() {
    return screenHeight;
}
float dpi() {
    return 160.0f;
}
void SetSize(int w, int h) {
    // Both sides must be positive or neither is stored: SetSize(800, 0) changes nothing.
    if (w > 0 && h > 0) {
        screenWidth = w;
        screenHeight = h;
    }
}
}  // namespace Screen

}  // namespace engine
