/*
 * Collects device events between frames and turns them into one consistent InputFrame. The event
 * methods only change stored finger, button and key state; EndFrame reports that state, clears the
 * one-frame flags and frees the slots of fingers that have ended. Changes too quick to show in one
 * frame are held back to the next, so EndFrame must run exactly once per frame, after that frame's
 * events.
 */
#include "platform/input/PointerTracker.h"

#include <algorithm>

namespace platform {

// Lifted and canceled fingers are skipped, so a device id that comes down again before its Ended
// is reported gets a slot of its own.
PointerTracker::Finger* PointerTracker::FindFinger(int64_t id) {
    for (Finger& f : fingers_)
        if (f.used && !f.lifted && !f.canceled && f.deviceId == id) return &f;
    return nullptr;
}

void PointerTracker::FingerDown(int64_t id, float x, float y) {
    if (Finger* f = FindFinger(id)) {  // a repeated down of a finger we hold: treat as a move
        f->x = x;
        f->y = y;
        return;
    }
    for (Finger& f : fingers_) {
        if (f.used) continue;
        f = Finger{};
        f.used = true;
        f.deviceId = id;
        f.order = nextOrder_++;
        f.x = f.reportedX = x;
        f.y = f.reportedY = y;
        return;
    }
}

void PointerTracker::FingerMove(int64_t id, float x, float y) {
    if (Finger* f = FindFinger(id)) {
        f->x = x;
        f->y = y;
    }
}

void PointerTracker::FingerUp(int64_t id, float x, float y) {
    if (Finger* f = FindFinger(id)) {
        f->x = x;
        f->y = y;
        f->lifted = true;
    }
}

void PointerTracker::CancelAll() {
    for (Finger& f : fingers_) {
        if (!f.used) continue;
        // A tap that began and lifted since the last frame is dropped here too.
        if (!f.beganReported)
            f.used = false;  // never seen by the game: it did not happen
        else if (!f.lifted)
            f.canceled = true;
    }
    // Going through MouseButton keeps a press made this frame visible before its release.
    for (int b = 0; b < InputFrame::kMouseButtons; ++b)
        if (buttons_[static_cast<size_t>(b)].held) MouseButton(b, false);
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (keysHeld_ & InputFrame::Bit(static_cast<Key>(k))) KeyChange(static_cast<Key>(k), false);
}

void PointerTracker::MouseMove(float x, float y) {
    mouseX_ = x;
    mouseY_ = y;
}

void PointerTracker::MouseButton(int button, bool down) {
    if (button < 0 || button >= InputFrame::kMouseButtons) return;
    Button& b = buttons_[static_cast<size_t>(button)];
    if (down) {
        if (b.held && !b.releasePending) return;
        // The button still counts as held here, so dropping the pending release is enough and no
        // second press is reported.
        if (b.releasePending) {  // down-up-down within one frame: the second press continues the hold
            b.releasePending = false;
            return;
        }
        b.held = true;
        b.pressed = true;
    } else {
        if (!b.held || b.releasePending) return;
        if (b.pressed)
            b.releasePending = true;
        else {
            b.held = false;
            b.released = true;
        }
    }
}

void PointerTracker::KeyChange(Key key, bool down) {
    const uint32_t bit = InputFrame::Bit(key);
    // Only real changes set the edge bits, so key repeat is ignored. A key tapped within one frame
    // reports pressed and released together, with its held bit clear.
    if (down && !(keysHeld_ & bit)) {
        keysHeld_ |= bit;
        keysPressed_ |= bit;
    } else if (!down && (keysHeld_ & bit)) {
        keysHeld_ &= ~bit;
        keysReleased_ |= bit;
    }
}

void PointerTracker::EndFrame(InputFrame& out) {
    // Fingers in the order they went down.
    std::array<Finger*, InputFrame::kMaxTouches> order{};
    int n = 0;
    for (Finger& f : fingers_)
        if (f.used) order[static_cast<size_t>(n++)] = &f;
    // Slots are reused, so their positions do not give the order: if slot 0 is refilled while slot
    // 1 is still down, slot 1 has the lower number and comes first.
    std::sort(order.begin(), order.begin() + n,
              [](const Finger* a, const Finger* b) { return a->order < b->order; });

    out.touchCount = 0;
    for (int i = 0; i < n; ++i) {
        Finger& f = *order[static_cast<size_t>(i)];
        TouchPoint& t = out.touches[static_cast<size_t>(out.touchCount++)];
        // The reported id is the slot index, 0 to 9, and not the device's own id.
        t.fingerId = static_cast<int>(&f - fingers_.data());
        t.x = f.x;
        t.y = f.y;
        t.dx = f.x - f.reportedX;
        t.dy = f.y - f.reportedY;
        // This test comes before lifted, so a quick tap is Began now and Ended next frame.
        // Movement before the first report is dropped: down at 100 and moved to 130 gives x 130
        // with dx 0.
        if (!f.beganReported) {
            t.phase = TouchPhase::Began;
            t.dx = t.dy = 0;
            f.beganReported = true;
        } else if (f.lifted) {
            t.phase = TouchPhase::Ended;
            f.used = false;
        } else if (f.canceled) {
            t.phase = TouchPhase::Canceled;
            f.used = false;
        } else {
            t.phase = (t.dx != 0 || t.dy != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        f.reportedX = f.x;
        f.reportedY = f.y;
    }

    for (int b = 0; b < InputFrame::kMouseButtons; ++b) {
        Button& s = buttons_[static_cast<size_t>(b)];
        out.mouseHeld[static_cast<size_t>(b)] = s.held;
        out.mousePressed[static_cast<size_t>(b)] = s.pressed;
        out.mouseReleased[static_cast<size_t>(b)] = s.released;
        s.pressed = false;
        s.released = false;
        // A click within frame 10 is reported there as held and pressed; this leaves released set
        // and held clear for frame 11.
        if (s.releasePending) {  // shows as released next frame
            s.releasePending = false;
            s.held = false;
            s.released = true;
        }
    }
    out.mouseX = mouseX_;
    out.mouseY = mouseY_;

    if (emulateMouseWithTouches) {
        const bool held = out.touchCount > 0 && out.touches[0].phase != TouchPhase::Ended &&
                          out.touches[0].phase != TouchPhase::Canceled;
        // The finger's state is merged with the real button, so neither hides the other.
        // emulatedHeld_ remembers the last frame, which turns the finger's start and end into one
        // press and one release.
        if (held || emulatedHeld_) {
            out.mouseHeld[0] = out.mouseHeld[0] || held;
            if (held && !emulatedHeld_) out.mousePressed[0] = true;
            if (!held && emulatedHeld_) out.mouseReleased[0] = true;
        }
        if (out.touchCount > 0) {  // the pointer stays where the finger was last
            mouseX_ = out.mouseX = out.touches[0].x;
            mouseY_ = out.mouseY = out.touches[0].y;
        }
        emulatedHeld_ = held;
    }

    out.keysHeld = keysHeld_;
    out.keysPressed = keysPressed_;
    out.keysReleased = keysReleased_;
    keysPressed_ = keysReleased_ = 0;
}

}  // namespace platform
