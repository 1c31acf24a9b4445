#pragma once
// Reads the input server once per frame, before Update, and holds what Input answers during the frame.
//
//   // windowed (the window pumps SDL's events; input listens to them), optionally with the scripted finger
//   auto input = engine::InputSystem::Create(window.get(), options.touch, &error);
//   // headless: no window; with a script the finger plays, else there is no input
//   auto input = engine::InputSystem::Create(nullptr, "down@1.0,up@2.5", &error);
//   if (!input) { report error; exit }   // only a malformed script fails
//   runtime.AddSystem(std::move(input));
//
// The window must outlive the input system.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "platform/input/InputFrame.h"

namespace platform {
class InputSource;
class Window;
}  // namespace platform

namespace engine {

class InputSystem final : public EngineSystem {
  public:
    explicit InputSystem(std::unique_ptr<platform::InputSource> source);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // `window`: SDL input from its events (null: none). A non-empty `touchScript` puts the scripted finger
    // in place of mouse and touch (keys and closing still come from the window). Null with the reason in
    // `error` when the script is malformed.
    static std::unique_ptr<InputSystem> Create(platform::Window* window, const std::string& touchScript,
                                               std::string* error);
    // Another finger in place of mouse and touch (an autopilot): `finger` makes it around the window's own
    // source (null when there is no window), which still brings keys and the window's close.
    using FingerFactory =
        std::function<std::unique_ptr<platform::InputSource>(std::unique_ptr<platform::InputSource> inner)>;
    static std::unique_ptr<InputSystem> Create(platform::Window* window, const FingerFactory& finger);
    static InputSystem* Current();

    void PollInput() override;

    const platform::InputFrame& frame() const { return frame_; }
    // Seconds between this frame's poll and the previous one.
    float frameDelta() const { return frameDelta_; }
    platform::InputSource& source() { return *source_; }

  private:
    std::unique_ptr<platform::InputSource> source_;
    platform::InputFrame frame_;
    float frameDelta_ = 0;
    platform::Window* window_ = nullptr;
    int listenerId_ = 0;
};

}  // namespace engine
