/*
 * Works out the scale between reference units and screen pixels and, on a root canvas, writes it
 * to the transform along with a matching size and position. Awake does the first fit, and later
 * calls do work only when the screen or the settings changed. OnEnable and OnDisable register and
 * unregister the canvas with the UiSystem.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFor(Vector2 reference, int screenWidth, int screenHeight, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    const float w = std::log2(screenWidth / reference.x);
    const float h = std::log2(screenHeight / reference.y);
    // Blending the logarithms lets opposite ratios cancel out: a 1000 x 1000 reference on a 2000 x
    // 500 screen gives w = 1 and h = -1, so a match of 0.5 yields scale 1, where averaging 2 and
    // 0.5 would yield 1.25.
    return std::exp2(w + (h - w) * std::clamp(match, 0.0f, 1.0f));
}

RectTransform* Canvas::rectTransform() const {
    return gameObject()->GetComponent<RectTransform>();
}

void Canvas::Awake() {
    RectTransform* r = RectTransform::Of(gameObject());
    r->SetAnchors({0, 0}, {0, 0});
    r->SetPivot({0.5f, 0.5f});
    UiSystem::Get();
    FitToScreen();
}

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Get()) ui->RegisterCanvas(this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->UnregisterCanvas(this);
}

void Canvas::FitToScreen() {
    FitToScreen(Screen::width(), Screen::height());
}

void Canvas::FitToScreen(int screenWidth, int screenHeight) {
    // The fitted size starts at -1, so the first fit on a real screen is not skipped.
    if (screenWidth == fittedWidth_ && screenHeight == fittedHeight_ &&
        referenceResolution.x == fittedReference_.x && referenceResolution.y == fittedReference_.y &&
        matchWidthOrHeight == fittedMatch_)
        return;
    fittedWidth_ = screenWidth;
    fittedHeight_ = screenHeight;
    fittedReference_ = referenceResolution;
    fittedMatch_ = matchWidthOrHeight;
    scaleFactor_ = ScaleFor(referenceResolution, screenWidth, screenHeight, matchWidthOrHeight);
    RectTransform* r = RectTransform::Of(gameObject());
    Transform* t = transform();
    // A nested canvas keeps its place in its parent; only a root canvas covers the screen.
    if (t->parent()) return;
    t->SetLocalRotation(Quaternion::identity());
    t->SetLocalScale({scaleFactor_, scaleFactor_, 1});
    // Dividing by the scale makes the scaled result cover the screen exactly: 540 x 1200 at scale
    // 0.5 becomes 1080 x 2400 units. With the centre pivot set in Awake, the position below is the
    // middle of the screen.
    r->SetSizeDelta({screenWidth / scaleFactor_, screenHeight / scaleFactor_});
    t->SetLocalPosition({screenWidth * 0.5f, screenHeight * 0.5f, 0});
}

}  // namespace engine
