#pragma once
// The input server on SDL2: mouse, touch screen and keys. It pumps SDL's event queue once per frame (in
// Poll) and hands every event to an optional listener first, so the window can react to resizes and its
// close button without a second pump. A window that pumps events itself turns pumping off and passes
// each event to Handle().
//
// Touch positions come normalised from SDL and become pixels of the drawable; mouse positions come in
// window points and are scaled to the drawable. Both are flipped to the engine's bottom-left origin.

#include <functional>

#include "platform/input/InputSource.h"
#include "platform/input/PointerTracker.h"

union SDL_Event;

namespace platform {

class SdlInputSource final : public InputSource {
  public:
    // Starts SDL's event subsystem (counted, so it can share SDL with the window).
    SdlInputSource();
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void Poll(const PollContext& context, InputFrame& out) override;

    // Translates one event into this frame's input.
    void Handle(const SDL_Event& event);
    // Called with every event Poll pumps, before it is translated.
    void SetEventListener(std::function<void(const SDL_Event&)> listener) { listener_ = std::move(listener); }
    // Off: Poll does not read SDL's queue (the owner calls Handle).
    void SetPumping(bool pump) { pump_ = pump; }
    // The drawable's size for events handled before the first Poll (each Poll brings the current one).
    void SetScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }

  private:
    void ToPixels(uint32_t windowId, float x, float y, float& px, float& py) const;

    PointerTracker tracker_;
    std::function<void(const SDL_Event&)> listener_;
    bool pump_ = true;
    bool started_ = false;
    bool quit_ = false;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

}  // namespace platform
