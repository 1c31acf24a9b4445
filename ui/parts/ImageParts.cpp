/*
 * Wraps the image on the same object; without one, setters do nothing and getters return a
 * default. Timed colour changes keep both end colours in members and go through Restart, so a new
 * change replaces the running one.
 */
#include "ui/parts/ImageParts.h"

namespace Orvik {

void ImageParts::Awake() {
    image = GetComponent<engine::Image>();
    UiParts::Awake();
}

void ImageParts::OnCloned(const engine::CloneMap& map) {
    UiParts::OnCloned(map);
    image = map.Map(image);
    imageColorCor = {};
}

void ImageParts::Show() {
    if (image) image->SetEnabled(true);
}

void ImageParts::Hide() {
    // The lookup lets Hide work even before Awake has run.
    if (!image) image = GetComponent<engine::Image>();
    if (image) image->SetEnabled(false);
}

// An immediate change does not stop a running timed one, whose next step writes over it.
void ImageParts::ChangeColor(Color color) {
    if (image) image->color = color;
}

engine::Color ImageParts::MyColor() const {
    return image ? image->color : Color::white();
}

void ImageParts::ChangeColor(Color idealColor, float duration) {
    ChangeColor(MyColor(), idealColor, duration);
}

void ImageParts::ChangeColor(Color from, Color idealColor, float duration, Callback onFinish) {
    startColor = from;
    endColor = idealColor;
    Restart(
        imageColorCor, duration, imageColorCurve,
        [this](const engine::AnimationCurve& c, float rate) {
            // The end colours are read from the members on each step, not captured when the change
            // starts.
            if (image) image->color = Color::Lerp(startColor, endColor, c.Evaluate(rate));
        },
        std::move(onFinish));
}

void ImageParts::ChangeImage(std::shared_ptr<engine::Sprite> sprite) {
    if (image) image->sprite = std::move(sprite);
}

std::shared_ptr<engine::Sprite> ImageParts::MySprite() const {
    return image ? image->sprite : nullptr;
}

void ImageParts::UpdateRaycastTarget(bool isTrigger) {
    if (image) image->raycastTarget = isTrigger;
}

void ImageParts::UpdateFillAmount(float rate) {
    if (image) image->SetFillAmount(rate);
}

float ImageParts::FillAmount() const {
    return image ? image->fillAmount() : 0.0f;
}

}  // namespace Orvik
