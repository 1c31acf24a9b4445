/*
 * Merges two input sources into one frame: the inner source fills it first, then the touch and
 * mouse fields are overwritten with those of a single finger driven by the pilot's wish. The
 * finger's last state is kept between polls, so a wish becomes an event only when it differs.
 */
#include "bot/BotFinger.h"

namespace bot {

namespace {
constexpr int64_t kBotFinger = 1;
}

BotFinger::BotFinger(BotPilot& pilot, std::unique_ptr<platform::InputSource> inner)
    : pilot_(pilot), inner_(std::move(inner)) {}

void BotFinger::Poll(const platform::PollContext& context, platform::InputFrame& out) {
    if (inner_)
        inner_->Poll(context, out);
    else
        out = platform::InputFrame{};
    const BotPilot::Wish wish = pilot_.Decide(context.time, context.screenWidth, context.screenHeight);
    if (wish.down && !down_) {
        x_ = wish.x;
        y_ = wish.y;
        tracker_.FingerDown(kBotFinger, x_, y_);
        down_ = true;
    } else if (!wish.down && down_) {
        // Lifts where the finger last was; the position in a wish that is not down is ignored.
        tracker_.FingerUp(kBotFinger, x_, y_);
        down_ = false;
    } else if (wish.down && (wish.x != x_ || wish.y != y_)) {
        x_ = wish.x;
        y_ = wish.y;
        tracker_.FingerMove(kBotFinger, x_, y_);
    }
    platform::InputFrame pointer;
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

}  // namespace bot
