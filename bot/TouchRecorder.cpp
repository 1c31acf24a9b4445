/*
 * Turns the pointer state of each frame into a text of down, move and up steps. PollInput compares
 * one pointer with what the last recorded step left in down_, x_ and y_, and has Step append at
 * most one step per frame. Write saves the text collected so far.
 */
#include "bot/TouchRecorder.h"

#include <charconv>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "platform/files/AtomicFile.h"

namespace bot {

namespace {
// The shortest text that reads back as the same number, so a replayed step falls in the same frame.
void AppendNumber(std::string& out, double value) {
    char buffer[32];
    // The longest double in this form takes 24 characters, so the buffer is large enough; on an
    // error nothing would be appended.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc() ? end : buffer);
}
}  // namespace

void TouchRecorder::Step(const char* verb, double time, float x, float y) {
    if (!script_.empty()) script_ += ',';
    script_ += verb;
    script_ += '@';
    AppendNumber(script_, time);
    script_ += ':';
    AppendNumber(script_, x);
    script_ += ',';
    AppendNumber(script_, y);
    x_ = x;
    y_ = y;
}

void TouchRecorder::PollInput() {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input) return;
    const platform::InputFrame& f = input->frame();
    // The time the script source compares its steps with: the frame's unscaled clock.
    const double time = static_cast<double>(engine::Time::unscaledTime());
    bool held = false, pressed = false, released = false;
    float x = 0, y = 0;
    if (f.touchCount > 0) {
        const platform::TouchPoint& t = f.touches[0];
        x = t.x;
        y = t.y;
        pressed = t.phase == platform::TouchPhase::Began;
        released = t.phase == platform::TouchPhase::Ended || t.phase == platform::TouchPhase::Canceled;
        held = !released;
    } else {
        x = f.mouseX;
        y = f.mouseY;
        pressed = f.mousePressed[0];
        released = f.mouseReleased[0];
        held = f.mouseHeld[0];
    }
    // A press and release reported in the same frame write only the down here; the next frame,
    // with nothing held, writes the up.
    if (!down_ && (pressed || held)) {
        Step("down", time, x, y);
        down_ = true;
    } else if (down_ && (released || !held)) {
        Step("up", time, x, y);
        down_ = false;
    } else if (down_ && (x != x_ || y != y_)) {
        // A pointer at rest adds no step, and motion with nothing down is not recorded.
        Step("move", time, x, y);
    }
}

std::string TouchRecorder::Write(const std::string& path) const {
    const platform::files::FileResult r = platform::files::WriteWholeFile(path, script_ + "\n");
    return r ? std::string() : r.error;
}

}  // namespace bot
