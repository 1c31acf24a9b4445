#pragma once
// Turns raw finger, mouse and key events into one frame's phases, the way the engine reports them:
// a finger that goes down is Began for one frame, then Moved or Stationary, then Ended (or Canceled) for
// one frame. A tap whose down and up arrive within one frame is not lost: Began this frame, Ended the
// next. The same holds for a mouse click. The primary finger also works the left mouse button, so code
// written against the mouse runs on a touch screen.

#include <array>
#include <cstdint>

#include "platform/input/InputFrame.h"

namespace platform {

class PointerTracker {
  public:
    // `id` is the device's finger id (any value); fingers beyond InputFrame::kMaxTouches are ignored.
    void FingerDown(int64_t id, float x, float y);
    void FingerMove(int64_t id, float x, float y);
    void FingerUp(int64_t id, float x, float y);
    // The platform took the fingers away (focus lost): fingers end Canceled, buttons and keys are released.
    void CancelAll();

    void MouseMove(float x, float y);
    void MouseButton(int button, bool down);
    void KeyChange(Key key, bool down);

    // Writes touches, mouse and keys for the frame that ends now and starts the next one.
    void EndFrame(InputFrame& out);

    bool emulateMouseWithTouches = true;

  private:
    struct Finger {
        bool used = false;
        int64_t deviceId = 0;
        uint64_t order = 0;
        float x = 0, y = 0;
        float reportedX = 0, reportedY = 0;
        bool beganReported = false;
        bool lifted = false;
        bool canceled = false;
    };
    struct Button {
        bool held = false;
        bool pressed = false;
        bool releasePending = false;  // released in the frame it was pressed: report next frame
        bool released = false;
    };
    Finger* FindFinger(int64_t id);

    std::array<Finger, InputFrame::kMaxTouches> fingers_{};
    uint64_t nextOrder_ = 1;
    std::array<Button, InputFrame::kMouseButtons> buttons_{};
    float mouseX_ = 0, mouseY_ = 0;
    bool emulatedHeld_ = false;
    uint32_t keysHeld_ = 0, keysPressed_ = 0, keysReleased_ = 0;
};

}  // namespace platform
