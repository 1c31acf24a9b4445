#pragma once
// Plays a TouchScript as a finger on a touch screen (it also works the left mouse button). Keys and the
// window's close come from an optional inner source, so a windowed run can be scripted too.

#include <memory>

#include "platform/input/InputSource.h"
#include "platform/input/PointerTracker.h"
#include "platform/input/TouchScript.h"

namespace platform {

class ScriptedTouchSource final : public InputSource {
  public:
    explicit ScriptedTouchSource(TouchScript script, std::unique_ptr<InputSource> inner = nullptr);

    // Steps whose time has come are applied, at most one change of the finger per frame, so that every
    // down and every up is seen for a frame.
    void Poll(const PollContext& context, InputFrame& out) override;

    // Every step has been played.
    bool finished() const { return next_ >= script_.steps().size(); }

  private:
    TouchScript script_;
    std::unique_ptr<InputSource> inner_;
    PointerTracker tracker_;
    size_t next_ = 0;
    bool positioned_ = false;
    float x_ = 0, y_ = 0;
};

}  // namespace platform
