/*
 * Finds the shine image below the widget at Awake and moves it by its horizontal anchors, so the
 * sweep scales with the parent's width. A sweep runs in one coroutine, whose rate UpdateKagayaki
 * turns into an anchor x for PlaceShine.
 */
#include "camera/effects/KagayakiEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Orvik {

void KagayakiEffect::OnCloned(const engine::CloneMap& map) {
    UiParts::OnCloned(map);
    kagayakiImage = map.Map(kagayakiImage);
    kagayakiRectTrans = map.Map(kagayakiRectTrans);
}

void KagayakiEffect::Awake() {
    UiParts::Awake();
    // The first image below the widget, not one on the widget itself.
    for (engine::Transform* child : transform()->children()) {
        if (auto* image = child->gameObject()->GetComponentInChildren<engine::Image>(true)) {
            kagayakiImage = image;
            kagayakiRectTrans = engine::RectTransform::Of(image->gameObject());
            break;
        }
    }
}

void KagayakiEffect::PlaceShine(float x) {
    engine::RectTransform* shine = kagayakiRectTrans.get();
    if (!shine) return;
    shine->SetAnchorMin({x, shine->anchorMin().y});
    shine->SetAnchorMax({x, shine->anchorMax().y});
    // With no offset left, the anchors alone decide where the shine stands.
    shine->SetAnchoredPosition(Vector2::zero());
}

void KagayakiEffect::ResetPos() {
    // Stopped first, or a running sweep would move the shine off the start again.
    if (kagayakiCor.IsRunning()) StopCoroutine(kagayakiCor);
    PlaceShine(kStartX);
}

void KagayakiEffect::ShowKagayaki(Vector2 size, float fillRate, float duration) {
    ChangeSize({size.x * fillRate, size.y});
    ChangeKagayaki(duration);
}

void KagayakiEffect::ChangeKagayaki(float duration, std::optional<engine::AnimationCurve> curve) {
    // Keeps the driver's time positive when a caller passes zero or less.
    if (duration <= 0) duration = 0.001f;
    Restart(kagayakiCor, duration, TimedDriver::Linear(),
            [this, curve = std::move(curve)](const engine::AnimationCurve&, float rate) {
                UpdateKagayaki(curve ? &*curve : nullptr, rate);
            },
            {});
}

void KagayakiEffect::UpdateKagayaki(const engine::AnimationCurve* curve, float rate) {
    const float r = curve ? curve->Evaluate(rate) : rate;
    // The clamp keeps an overshooting curve between the two ends. A rate of 0.5 without a curve
    // gives -0.5 + 2.2 * 0.5 = 0.6.
    PlaceShine(kStartX + (kEndX - kStartX) * engine::Mathf::Clamp01(r));
}

}  // namespace Orvik
