#pragma once
// The root of an interface: it covers the screen, and lays its contents out in reference units that are
// scaled to the window. Portrait phones match the width: a 1080-wide reference on a 540-pixel-wide window
// draws everything at half size, and the height follows the screen's shape.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
  public:
    Vector2 referenceResolution{1080, 1920};
    // 0 matches the width, 1 the height; in between blends the two (logarithmically, as usual).
    float matchWidthOrHeight = 0.0f;
    // Canvases draw in ascending order and take touches in descending order.
    int sortingOrder = 0;

    // Screen pixels per reference unit.
    float scaleFactor() const { return scaleFactor_; }
    // Fits the canvas to a screen of this size (the engine's screen by default; done every frame).
    void FitToScreen(int screenWidth, int screenHeight);
    void FitToScreen();

    RectTransform* rectTransform() const;

    // The screen scale factor for a reference resolution, a screen and a match value.
    static float ScaleFor(Vector2 reference, int screenWidth, int screenHeight, float match);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    float scaleFactor_ = 1.0f;
    int fittedWidth_ = -1, fittedHeight_ = -1;
    Vector2 fittedReference_;
    float fittedMatch_ = -1;
};

}  // namespace engine
