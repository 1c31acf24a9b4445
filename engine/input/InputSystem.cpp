/*
 * Puts together the input source that fits the set-up and reads it once per poll into frame_. With
 * a window, SDL events reach the source through a listener that the destructor removes; a scripted
 * or custom finger may wrap that source, and with neither a null source stands in.
 */
#include "engine/input/InputSystem.h"

#include <optional>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "platform/input/InputSource.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/input/TouchScript.h"
#include "platform/input/sdl/SdlInputSource.h"
#include "platform/window/Window.h"

namespace engine {

InputSystem::InputSystem(std::unique_ptr<platform::InputSource> source) : source_(std::move(source)) {
    if (!source_) throw std::invalid_argument("InputSystem: needs an input source");
}

// The body runs before source_ is destroyed, so the listener's bare pointer to the SDL source goes
// first.
InputSystem::~InputSystem() {
    if (window_ && listenerId_) window_->RemoveEventListener(listenerId_);
}

std::unique_ptr<InputSystem> InputSystem::Create(platform::Window* window, const std::string& touchScript,
                                                 std::string* error) {
    if (touchScript.empty()) return Create(window, FingerFactory());
    std::optional<platform::TouchScript> script = platform::TouchScript::Parse(touchScript, error);
    if (!script) return nullptr;
    // Capturing by reference works because Create calls the factory once, before script goes out
    // of scope.
    return Create(window, [&script](std::unique_ptr<platform::InputSource> inner) {
        return std::make_unique<platform::ScriptedTouchSource>(std::move(*script), std::move(inner));
    });
}

std::unique_ptr<InputSystem> InputSystem::Create(platform::Window* window, const FingerFactory& finger) {
    std::unique_ptr<platform::InputSource> source;
    // Kept for the listener after ownership moves on, so a finger must hold the inner source as
    // long as it lives itself.
    platform::SdlInputSource* sdl = nullptr;
    if (window) {
        auto s = std::make_unique<platform::SdlInputSource>();
        s->SetPumping(false);  // the window drains SDL's queue and passes every event on
        s->SetScreenSize(Screen::width(), Screen::height());
        sdl = s.get();
        source = std::move(s);
    }
    if (finger)
        source = finger(std::move(source));
    else if (!source)
        source = std::make_unique<platform::NullInputSource>();
    auto system = std::make_unique<InputSystem>(std::move(source));
    if (sdl) {
        system->window_ = window;
        system->listenerId_ = window->AddEventListener([sdl](const SDL_Event& e) { sdl->Handle(e); });
    }
    return system;
}

InputSystem* InputSystem::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::PollInput() {
    // Unscaled time keeps the input clock running while the time scale is 0.
    const platform::PollContext context{Time::unscaledTime(), Screen::width(), Screen::height()};
    source_->Poll(context, frame_);
    frameDelta_ = Time::unscaledDeltaTime();
    if (frame_.quitRequested) Application::Quit();
}

}  // namespace engine
