#pragma once
// An input server: polled once per frame, before the game's Update, it reports the frame's input.

#include "platform/input/InputFrame.h"

namespace platform {

class InputSource {
  public:
    virtual ~InputSource();
    // Fills `out` completely for this frame.
    virtual void Poll(const PollContext& context, InputFrame& out) = 0;
};

// No input at all (headless runs without a script).
class NullInputSource final : public InputSource {
  public:
    void Poll(const PollContext&, InputFrame& out) override { out = InputFrame{}; }
};

}  // namespace platform
