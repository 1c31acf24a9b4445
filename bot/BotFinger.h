#pragma once
// The autopilot's finger: an input source like a touch screen, whose one finger goes where the pilot
// wishes, at most one touch-down or lift per frame, so the game reads it exactly as a person's finger
// (and a recording of it replays the same). Keys and the window's close come from the inner source.

#include <memory>

#include "bot/BotPilot.h"
#include "platform/input/InputSource.h"
#include "platform/input/PointerTracker.h"

namespace bot {

class BotFinger final : public platform::InputSource {
  public:
    BotFinger(BotPilot& pilot, std::unique_ptr<platform::InputSource> inner);

    void Poll(const platform::PollContext& context, platform::InputFrame& out) override;

  private:
    BotPilot& pilot_;
    std::unique_ptr<platform::InputSource> inner_;
    platform::PointerTracker tracker_;
    bool down_ = false;
    float x_ = 0, y_ = 0;
};

}  // namespace bot
