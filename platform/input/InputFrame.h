#pragma once
// What the input servers report once per frame: the fingers with their phases, the mouse and a few keys.
// Positions are pixels of the drawable, origin bottom-left (as the engine's screen points).

#include <array>
#include <cstdint>

namespace platform {

// The values of the first five are the engine's touch phases.
enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

enum class Key : uint8_t { Escape = 0, F3, F11, Space, Return, Count };

struct TouchPoint {
    int fingerId = 0;  // small and stable while the finger is down
    float x = 0, y = 0;
    float dx = 0, dy = 0;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

struct InputFrame {
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtons = 3;

    // In the order the fingers went down; the first is the primary touch.
    std::array<TouchPoint, kMaxTouches> touches{};
    int touchCount = 0;
    bool touchSupported = false;  // a touch screen (or the scripted finger) is there

    float mouseX = 0, mouseY = 0;
    std::array<bool, kMouseButtons> mouseHeld{};
    std::array<bool, kMouseButtons> mousePressed{};   // went down this frame
    std::array<bool, kMouseButtons> mouseReleased{};  // went up this frame

    uint32_t keysHeld = 0;  // bit per Key
    uint32_t keysPressed = 0;
    uint32_t keysReleased = 0;

    bool quitRequested = false;  // the window was closed

    static constexpr uint32_t Bit(Key k) { return 1u << static_cast<uint32_t>(k); }
};

// What a source needs to know about the frame it reports.
struct PollContext {
    double time = 0;  // seconds on the game's clock (unscaled)
    int screenWidth = 0;
    int screenHeight = 0;
};

}  // namespace platform
