#pragma once
// The scene's fog, ambient light and fog colour. Linear fog by distance along the view; the game sets
// the fog colour and the camera's background to the same sky colour so far things fade into the sky.

#include "engine/core/Math.h"

namespace engine {

struct RenderSettings {
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    // Light every lit surface gets from all around; keeps the shadowed sides soft, never black.
    static inline Color ambientLight{0.4f, 0.4f, 0.4f, 1};

    // Back to the defaults above (tests, a fresh scene).
    static void Reset() {
        fog = false;
        fogColor = {0.5f, 0.5f, 0.5f, 1};
        fogStartDistance = 0.0f;
        fogEndDistance = 300.0f;
        ambientLight = {0.4f, 0.4f, 0.4f, 1};
    }
};

}  // namespace engine
