/*
 * Answers the game's input queries from the frame snapshot held by the current InputSystem.
 * Because the queries read that snapshot and not the devices, answers stay the same until the next
 * poll. Keys are translated to the platform's own and tested as bits in the held, pressed and
 * released masks.
 */
#include "engine/input/Input.h"

#include <stdexcept>
#include <string>

#include "engine/input/InputSystem.h"

namespace engine::Input {

namespace {
const platform::InputFrame& Frame() {
    // Static because a reference to it is returned; it must outlive the call.
    static const platform::InputFrame none;
    const InputSystem* s = InputSystem::Current();
    return s ? s->frame() : none;
}

// On false, `out` is left unwritten, so callers must test the result first.
bool MapKey(KeyCode key, platform::Key& out) {
    switch (key) {
        case KeyCode::Escape:
            out = platform::Key::Escape;
            return true;
        case KeyCode::F3:
            out = platform::Key::F3;
            return true;
        case KeyCode::F11:
            out = platform::Key::F11;
            return true;
        case KeyCode::Space:
            out = platform::Key::Space;
            return true;
        case KeyCode::Return:
            out = platform::Key::Return;
            return true;
        default:
            return false;
    }
}

bool KeyBit(uint32_t bits, KeyCode key) {
    platform::Key k;
    // The order matters: k has no value unless MapKey succeeded.
    return MapKey(key, k) && (bits & platform::InputFrame::Bit(k)) != 0;
}

bool ValidButton(int button) {
    // Checked before the cast to size_t, which would turn -1 into a huge index. A bad button reads
    // as not pressed, while a bad touch index throws.
    return button >= 0 && button < platform::InputFrame::kMouseButtons;
}
}  // namespace

int touchCount() {
    return Frame().touchCount;
}

Touch GetTouch(int index) {
    const platform::InputFrame& f = Frame();
    // With two touches, 0 and 1 are valid and 2 throws; with none, every index throws.
    if (index < 0 || index >= f.touchCount)
        throw std::invalid_argument("Input.GetTouch: index " + std::to_string(index) +
                                    " is out of range (touchCount " + std::to_string(f.touchCount) + ")");
    const platform::TouchPoint& p = f.touches[static_cast<size_t>(index)];
    Touch t;
    t.fingerId = p.fingerId;
    t.position = {p.x, p.y};
    t.deltaPosition = {p.dx, p.dy};
    const InputSystem* s = InputSystem::Current();
    t.deltaTime = s ? s->frameDelta() : 0.0f;
    // Converted by number, so both enums must keep the same order: 3 must mean Ended in each.
    t.phase = static_cast<TouchPhase>(static_cast<int>(p.phase));
    return t;
}

bool touchSupported() {
    return Frame().touchSupported;
}

bool GetMouseButton(int button) {
    return ValidButton(button) && Frame().mouseHeld[static_cast<size_t>(button)];
}
bool GetMouseButtonDown(int button) {
    return ValidButton(button) && Frame().mousePressed[static_cast<size_t>(button)];
}
bool GetMouseButtonUp(int button) {
    return ValidButton(button) && Frame().mouseReleased[static_cast<size_t>(button)];
}

Vector3 mousePosition() {
    return {Frame().mouseX, Frame().mouseY, 0.0f};
}

bool GetKey(KeyCode key) {
    return KeyBit(Frame().keysHeld, key);
}
bool GetKeyDown(KeyCode key) {
    return KeyBit(Frame().keysPressed, key);
}
bool GetKeyUp(KeyCode key) {
    return KeyBit(Frame().keysReleased, key);
}

}  // namespace engine::Input
