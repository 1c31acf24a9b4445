#include "platform/input/ScriptedTouchSource.h"

namespace platform {

namespace {
constexpr int64_t kScriptFinger = 1;
// Frame times are sums of 1/60; a step at 1.0 s belongs to the frame that starts at 0.99999... s.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

ScriptedTouchSource::ScriptedTouchSource(TouchScript script, std::unique_ptr<InputSource> inner)
    : script_(std::move(script)), inner_(std::move(inner)) {}

void ScriptedTouchSource::Poll(const PollContext& context, InputFrame& out) {
    if (inner_)
        inner_->Poll(context, out);
    else
        out = InputFrame{};
    if (!positioned_) {
        x_ = static_cast<float>(context.screenWidth) * 0.5f;
        y_ = static_cast<float>(context.screenHeight) * 0.5f;
        positioned_ = true;
    }
    const auto& steps = script_.steps();
    bool changedFinger = false;
    while (next_ < steps.size() && steps[next_].time <= context.time + kTimeTolerance) {
        const TouchStep& s = steps[next_];
        // A down or up waits for the next frame when the finger already went down or up in this one.
        if (s.action != TouchStep::Action::Move && changedFinger) break;
        if (s.hasPosition) {
            x_ = s.x;
            y_ = s.y;
        }
        switch (s.action) {
            case TouchStep::Action::Down:
                tracker_.FingerDown(kScriptFinger, x_, y_);
                changedFinger = true;
                break;
            case TouchStep::Action::Move:
                tracker_.FingerMove(kScriptFinger, x_, y_);
                break;
            case TouchStep::Action::Up:
                tracker_.FingerUp(kScriptFinger, x_, y_);
                changedFinger = true;
                break;
        }
        ++next_;
    }
    InputFrame pointer;
    tracker_.EndFrame(pointer);
    out.touches = pointer.touches;
    out.touchCount = pointer.touchCount;
    out.touchSupported = true;
    out.mouseX = pointer.mouseX;
    out.mouseY = pointer.mouseY;
    out.mouseHeld = pointer.mouseHeld;
    out.mousePressed = pointer.mousePressed;
    out.mouseReleased = pointer.mouseReleased;
}

}  // namespace platform
