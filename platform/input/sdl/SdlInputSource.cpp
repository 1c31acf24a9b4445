/*
 * Turns SDL2 events into the input of one frame. Poll first stores the current screen size, then
 * drains SDL's queue, showing each event to the listener before Handle translates it, and finally
 * lets the tracker close the frame into the output. Handle converts positions to bottom-left
 * pixels and passes pointer and key changes to the tracker, which gathers them between two
 * EndFrame calls. The stored screen size must be set before a pointer event is handled, because
 * the conversions read it.
 */
#include "platform/input/sdl/SdlInputSource.h"

#include <SDL.h>

namespace platform {

namespace {
// Leaves key untouched when it returns false, so a caller may read it only after true.
bool MapKey(SDL_Keycode sym, Key& key) {
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the phone's back button
            key = Key::Escape;
            return true;
        case SDLK_F3:
            key = Key::F3;
            return true;
        case SDLK_F11:
            key = Key::F11;
            return true;
        case SDLK_SPACE:
            key = Key::Space;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = Key::Return;
            return true;
        default:
            return false;
    }
}

// Buttons without a number here, such as the side buttons, give -1, and Handle passes that on to
// the tracker.
int MapButton(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

SdlInputSource::SdlInputSource() {
    // The window's own SDL_Init may come before or after; subsystems are reference counted.
    started_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
}

SdlInputSource::~SdlInputSource() {
    if (started_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Scales window points to drawable pixels and flips y. With a 540 x 960 window and a 1080 x 1920
// drawable, the point (100, 200) becomes (200, 1920 - 400 = 1520). An unknown window or a zero
// size leaves the scale at 1.
void SdlInputSource::ToPixels(uint32_t windowId, float x, float y, float& px, float& py) const {
    // Mouse coordinates are window points; on high-density screens the drawable has more pixels.
    float scaleX = 1, scaleY = 1;
    if (SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0 && screenWidth_ > 0 && screenHeight_ > 0) {
            scaleX = static_cast<float>(screenWidth_) / static_cast<float>(w);
            scaleY = static_cast<float>(screenHeight_) / static_cast<float>(h);
        }
    }
    px = x * scaleX;
    py = static_cast<float>(screenHeight_) - y * scaleY;
}

void SdlInputSource::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            // The releases of held keys and buttons may not arrive here once the focus is gone, so
            // everything held is cancelled now.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) tracker_.CancelAll();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            tracker_.CancelAll();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key;
            // Repeats are dropped because a held key is one press; MapKey must succeed before key
            // is read.
            if (e.key.repeat == 0 && MapKey(e.key.keysym.sym, key))
                tracker_.KeyChange(key, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a touch; the finger counts
            float x, y;
            ToPixels(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), x, y);
            tracker_.MouseMove(x, y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            float x, y;
            ToPixels(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
            // The button event carries its own position, so the pointer is moved there before the
            // button changes.
            tracker_.MouseMove(x, y);
            tracker_.MouseButton(MapButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // SDL's copy of a mouse click
            // SDL gives finger positions from 0 to 1 with y downwards: y = 0.25 on a 1920 pixel
            // high screen becomes 0.75 * 1920 = 1440.
            const float x = e.tfinger.x * static_cast<float>(screenWidth_);
            const float y = (1.0f - e.tfinger.y) * static_cast<float>(screenHeight_);
            const int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                tracker_.FingerDown(id, x, y);
            else if (e.type == SDL_FINGERMOTION)
                tracker_.FingerMove(id, x, y);
            else
                tracker_.FingerUp(id, x, y);
            break;
        }
        default:
            break;
    }
}

void SdlInputSource::Poll(const PollContext& context, InputFrame& out) {
    screenWidth_ = context.screenWidth;
    screenHeight_ = context.screenHeight;
    if (pump_ && started_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (listener_) listener_(e);
            Handle(e);
        }
    }
    // Runs after the pump, so that events read in this call belong to this frame.
    tracker_.EndFrame(out);
    out.touchSupported = SDL_GetNumTouchDevices() > 0;
    // Once set, the quit flag stays set, so later frames report it too.
    out.quitRequested = quit_;
}

}  // namespace platform
