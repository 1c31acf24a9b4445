/*
 * Opens an SDL window with an OpenGL ES 3.0 context, visible or offscreen, and runs its events and
 * frame pacing. Create starts SDL video if needed, sets the GL attributes, makes the window and
 * context, and then hands them to a Window whose destructor releases them. Each frame, PollEvents
 * drains the SDL queue through HandleEvent, which updates the window's own state before telling
 * the listeners, and SwapBuffers waits on the pacer unless vsync already sets the beat. Size
 * changes go through RefreshSize, which keeps window and drawable sizes in step.
 */
#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace platform {
namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

bool IsHeadlessDriver(const char* name) {
    return name && (std::string(name) == "offscreen" || std::string(name) == "dummy");
}

void RequestGles3Context() {
    // Attributes are global to SDL and read when the window and context are created, so this must
    // run before SDL_CreateWindow. The reset drops whatever an earlier window asked for.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// Starts SDL's video on the default driver, or on the offscreen one when allowed and nothing else works.
bool StartVideo(bool allowOffscreenDriver, bool& startedHere, std::string& failure) {
    startedHere = false;
    // Video that was already running belongs to someone else: startedHere stays false, so neither
    // a failed Create nor the destructor will shut it down.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        startedHere = true;
        return true;
    }
    // Saved now because the second attempt below can overwrite SDL's error; if both fail, the
    // message carries both reasons.
    failure = SDL_GetError();
    if (!allowOffscreenDriver) return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Clears the hint whether or not the attempt worked, so a later start picks its driver
    // normally again.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    if (!ok) {
        failure += std::string("; offscreen driver: ") + SDL_GetError();
        return false;
    }
    startedHere = true;
    return true;
}

// Keeps the GL driver's libraries loaded for the life of the process once a context made them come in.
// Opening a window again then skips reloading llvmpipe, and the driver's own allocations stay traceable
// by the leak checker instead of pointing into unloaded code.
void PinGlDriver() {
#if defined(__linux__)
    static bool pinned = false;
    if (pinned) return;
    pinned = true;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            const char* path = info->dlpi_name;
            // The main program is reported with an empty name and has nothing to pin.
            if (!path || !*path) return 0;
            for (const char* part :
                 {"/dri/", "libGLX_mesa", "libEGL_mesa", "libglapi", "libgallium", "libLLVM"}) {
                if (std::strstr(path, part)) {
                    // RTLD_NOLOAD loads nothing new; it only finds a library already in the
                    // process, and RTLD_NODELETE then marks it as never to be unloaded. The handle
                    // is dropped on purpose.
                    dlopen(path, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            }
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowConfig& config, std::string* error) {
    // Checked before SDL is touched, so this failure has nothing to undo.
    if (config.width <= 0 || config.height <= 0) {
        SetError(error, "window size must be positive");
        return nullptr;
    }
    bool startedVideo = false;
    std::string failure;
    if (!StartVideo(config.offscreen, startedVideo, failure)) {
        SetError(error, "no display: " + failure);
        return nullptr;
    }
    auto stopVideo = [&] {
        if (startedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    };
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!config.offscreen && IsHeadlessDriver(driver)) {
        // SDL falls back to its offscreen driver when no display answers; a window nobody sees is not
        // what windowed play asked for.
        stopVideo();
        SetError(error, "no display to open a window on (video driver: " + std::string(driver) + ")");
        return nullptr;
    }

    RequestGles3Context();
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (config.offscreen) {
        flags |= SDL_WINDOW_HIDDEN;
    } else {
        if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (config.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* sdlWindow = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
    if (!sdlWindow) {
        SetError(error, std::string("cannot create the window: ") + SDL_GetError());
        stopVideo();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        // The error text is taken before the cleanup calls, which could replace it. The window
        // goes before the video subsystem it depends on.
        SetError(error, std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
        SDL_DestroyWindow(sdlWindow);
        stopVideo();
        return nullptr;
    }

    // Has to follow context creation, since that is what brings the driver's libraries in.
    PinGlDriver();

    // From here the Window owns the handles and no step below fails the call; a refused swap
    // interval or display query just leaves its field at the default.
    std::unique_ptr<Window> window(new Window());
    window->window_ = sdlWindow;
    window->context_ = context;
    window->startedVideo_ = startedVideo;
    window->offscreen_ = config.offscreen;
    window->fullscreen_ = config.fullscreen && !config.offscreen;
    window->videoDriver_ = driver ? driver : "";
    window->offscreenWidth_ = config.width;
    window->offscreenHeight_ = config.height;

    // Records whether the driver accepted the interval, not what was asked for, because
    // SwapBuffers skips its own wait on the strength of this flag.
    if (!config.offscreen && config.vsync) window->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (config.offscreen) SDL_GL_SetSwapInterval(0);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(sdlWindow), &mode) == 0)
        window->refreshRate_ = mode.refresh_rate;
    window->SetTargetFrameRate(config.targetFrameRate);
    // The real size can differ from the requested one, for instance in desktop fullscreen or on a
    // high-DPI display.
    window->RefreshSize();
    return window;
}

Window::~Window() {
    // Released in reverse order of creation: context, window, then video if this window started
    // it.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::RefreshSize() {
    if (offscreen_) {
        width_ = drawableWidth_ = offscreenWidth_;
        height_ = drawableHeight_ = offscreenHeight_;
        return;
    }
    SDL_GetWindowSize(window_, &width_, &height_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // Falls back to the window size, at least 1 each way, so callers can divide by the drawable
    // size. A 0 x 0 drawable in a 1280 x 720 window becomes 1280 x 720.
    if (drawableWidth_ <= 0 || drawableHeight_ <= 0) {
        drawableWidth_ = std::max(width_, 1);
        drawableHeight_ = std::max(height_, 1);
    }
}

bool Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    return !closeRequested_;
}

void Window::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            // Events of other windows don't change this one's state, but listeners still receive
            // them below.
            if (event.window.windowID == SDL_GetWindowID(window_)) {
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_RESIZED)
                    RefreshSize();
            }
            break;
        case SDL_KEYDOWN:
            // Holding the key sends repeats, which would otherwise flip the mode back and forth.
            if (!event.key.repeat) {
                if (event.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                if (event.key.keysym.sym == SDLK_F3) debugOverlay_ = !debugOverlay_;
            }
            break;
        default:
            break;
    }
    // Listeners may add or remove listeners while being told: removals only blank the slot and additions
    // wait in `pendingListeners_` until the walk is over.
    ++dispatchDepth_;
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i].fn) listeners_[i].fn(event);
    // Only the outermost walk tidies up, as a listener may itself cause another HandleEvent. A
    // listener added during an event first hears the next one.
    if (--dispatchDepth_ == 0) {
        std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
        for (auto& l : pendingListeners_) listeners_.push_back(std::move(l));
        pendingListeners_.clear();
    }
}

int Window::AddEventListener(EventListener listener) {
    const int id = nextListenerId_++;
    (dispatchDepth_ > 0 ? pendingListeners_ : listeners_).push_back({id, std::move(listener)});
    return id;
}

void Window::RemoveEventListener(int id) {
    // Searches both lists, so an id works even before its listener has left the pending list.
    for (auto* list : {&listeners_, &pendingListeners_})
        for (auto& l : *list)
            if (l.id == id) l.fn = nullptr;
    if (dispatchDepth_ == 0) std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
}

void Window::SetFullscreen(bool on) {
    if (offscreen_ || on == fullscreen_) return;
    // The flag follows only a successful switch.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    RefreshSize();
}

void Window::SwapBuffers() {
    if (!offscreen_) {
        const int fps = pacer_.targetFrameRate();
        // With vsync on a display that already beats at the target rate, the swap itself paces us.
        const bool vsyncPaces = vsync_ && refreshRate_ > 0 && fps > 0 && std::abs(refreshRate_ - fps) <= 1;
        // At a 60 fps target, a 59 or 60 Hz display with vsync skips this wait; a 144 Hz one still
        // needs it.
        if (!vsyncPaces) pacer_.Wait();
    }
    SDL_GL_SwapWindow(window_);
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

}  // namespace platform
