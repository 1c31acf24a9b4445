#pragma once
// The game's window and its OpenGL ES 3.0 context (SDL2). Portrait 540 x 960 by default, resizable,
// high-DPI aware, F11 toggles fullscreen and F3 the debug overlay. The offscreen mode has no visible window
// (a hidden one, or SDL's offscreen driver where no display exists) so screenshots work anywhere.
//
//   auto window = platform::Window::Create({}, &error);   // null and a reason when it cannot open
//   while (window->PollEvents()) { ...draw...; window->SwapBuffers(); }
//
// Only one thread (the main one) may touch the window.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/FramePacer.h"

union SDL_Event;
struct SDL_Window;

namespace platform {

struct WindowConfig {
    int width = 540;  // in window points; the drawable may have more pixels on high-DPI screens
    int height = 960;
    std::string title = "Zandor";
    bool resizable = true;
    bool highDpi = true;
    bool fullscreen = false;
    bool vsync = true;
    bool offscreen = false;
    int targetFrameRate = 60;  // frame pacing in SwapBuffers; 0 or less: as fast as it goes
};

class Window {
  public:
    using EventListener = std::function<void(const SDL_Event&)>;

    static std::unique_ptr<Window> Create(const WindowConfig& config, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains SDL's event queue: handles closing, resizing, F11 and F3, and hands every event to the
    // listeners (input reads its events here). False once closing was asked for.
    bool PollEvents();
    // For a caller that drains the queue itself: the same handling for one event (listeners included).
    void HandleEvent(const SDL_Event& event);
    // Returns an id for RemoveEventListener.
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);

    bool closeRequested() const { return closeRequested_; }
    void RequestClose() { closeRequested_ = true; }

    // Window points.
    int width() const { return width_; }
    int height() const { return height_; }
    // GL pixels: what the renderer draws and what Screen reports.
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // Drawable pixels per window point (2 on a typical high-DPI screen).
    float pixelScale() const { return width_ > 0 ? static_cast<float>(drawableWidth_) / width_ : 1.0f; }

    bool offscreen() const { return offscreen_; }
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

    bool debugOverlay() const { return debugOverlay_; }
    void SetDebugOverlay(bool on) { debugOverlay_ = on; }

    void SetTargetFrameRate(int fps) { pacer_.SetTargetFrameRate(fps); }
    int targetFrameRate() const { return pacer_.targetFrameRate(); }
    bool vsync() const { return vsync_; }
    // Which SDL video driver runs the window ("x11", "wayland", "offscreen", ...).
    const std::string& videoDriver() const { return videoDriver_; }

    // Shows the frame and waits for the next beat of the frame rate (not in the offscreen mode, where
    // frames run as fast as they are made).
    void SwapBuffers();
    void MakeCurrent();
    SDL_Window* handle() const { return window_; }

  private:
    Window() = default;
    void RefreshSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool startedVideo_ = false;  // SDL's video was started by this window, so it stops it too
    bool debugOverlay_ = false;
    bool closeRequested_ = false;
    int width_ = 0, height_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    int refreshRate_ = 0;
    int offscreenWidth_ = 0, offscreenHeight_ = 0;
    std::string videoDriver_;
    FramePacer pacer_;
    struct Listener {
        int id;
        EventListener fn;
    };
    std::vector<Listener> listeners_;
    std::vector<Listener> pendingListeners_;
    int dispatchDepth_ = 0;
    int nextListenerId_ = 1;
};

}  // namespace platform
