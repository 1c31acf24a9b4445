/*
 * Timed animations store their start and end values in members, then give Restart a step that
 * reads them on each frame. Position, scale and rotation have separate handles and value pairs,
 * which lets them overlap. The immediate setters write straight to the transform and leave a
 * running animation going, so its next step overrides them. Anchored positions need the rectangle
 * taken in Awake; without it they read as zero and cannot be set.
 */
#include "ui/parts/UiParts.h"

#include "engine/core/Transform.h"

namespace Orvik {

using engine::AnimationCurve;

void UiParts::Awake() {
    rectTrans = engine::RectTransform::Of(gameObject());
    const Vector2 size = rectTrans->size();
    width = size.x;
    height = size.y;
    isActive = true;
    // Hide is virtual, so derived widgets look up their component before calling this Awake. The
    // flag above tracks activation rather than visibility.
    if (hideOnAwake) Hide();
}

void UiParts::OnCloned(const engine::CloneMap& map) {
    rectTrans = map.Map(rectTrans);
    // Routines belong to the original.
    movementCor = {};
    scaleCor = {};
    rotationCor = {};
}

UiParts::Vector3 UiParts::MyPos() const {
    return transform()->localPosition();
}

UiParts::Vector2 UiParts::MyAnchoredPos() const {
    return rectTrans ? rectTrans->anchoredPosition() : Vector2{};
}

UiParts::Vector3 UiParts::LocalScale() const {
    return transform()->localScale();
}

void UiParts::Activate() {
    if (!CanActivate()) return;
    // The object goes active first because OnActivate overrides start coroutines on it.
    gameObject()->SetActive(true);
    OnActivate();
}

void UiParts::Deactivate() {
    OnDeactivate();
    gameObject()->SetActive(false);
}

void UiParts::SetParent(engine::Transform* parent) {
    // Even under an unchanged parent the node is detached and then attached again.
    if (transform()->parent()) transform()->SetParent(nullptr, true);
    transform()->SetParent(parent, true);
}

void UiParts::ChangeSize(Vector2 newSize) {
    // Width and Height return these stored values, so a resize made directly on the rectangle does
    // not show in them.
    width = newSize.x;
    height = newSize.y;
    if (rectTrans) rectTrans->SetSizeDelta(newSize);
}

void UiParts::Restart(engine::Coroutine& handle, float duration, const AnimationCurve& curve,
                      TimedDriver::Step step, Callback onFinish) {
    if (handle.IsRunning()) StopCoroutine(handle);
    // Run takes the curve by value, so the caller's curve need not outlive the animation.
    handle = StartCoroutine(TimedDriver::Run(duration, curve, std::move(step), std::move(onFinish)));
}

void UiParts::MovePosition(const AnimationCurve& animationCurve, Vector2 idealPos, float duration,
                           Callback onFinish) {
    // Starting from the present position lets a move that interrupts another go on from where that
    // one had got to.
    startPos = MyAnchoredPos();
    endPos = idealPos;
    Restart(
        movementCor, duration, animationCurve,
        [this](const AnimationCurve& c, float rate) {
            const float f = c.Evaluate(rate);
            // The factor is not clamped, so a curve may overshoot: from 0 to 100, a curve value of
            // 1.1 gives 110.
            if (rectTrans) rectTrans->SetAnchoredPosition(startPos + (endPos - startPos) * f);
        },
        std::move(onFinish));
}

void UiParts::MovePosition(Vector2 from, Vector2 idealPos, float duration, Callback onFinish) {
    // The jump must come first, since the overload below takes the current position as its start.
    MovePositionOnAnchor(from);
    MovePosition(movementCurve, idealPos, duration, std::move(onFinish));
}

void UiParts::MovePosition(Vector3 idealPos) {
    transform()->SetPosition({idealPos.x, idealPos.y, 0});
}

void UiParts::MovePositionOnAnchor(Vector2 idealPos) {
    if (rectTrans) rectTrans->SetAnchoredPosition(idealPos);
}

void UiParts::ChangeScale(Vector3 idealScale, float duration, Callback onFinish) {
    ChangeScale(LocalScale(), idealScale, duration, std::move(onFinish));
}

void UiParts::ChangeScale(Vector3 from, Vector3 to, float duration, Callback onFinish) {
    startScale = from;
    endScale = to;
    Restart(
        scaleCor, duration, scaleCurve,
        [this](const AnimationCurve& c, float rate) {
            transform()->SetLocalScale(Vector3::LerpUnclamped(startScale, endScale, c.Evaluate(rate)));
        },
        std::move(onFinish));
}

void UiParts::ChangeScale(Vector3 idealScale) {
    transform()->SetLocalScale(idealScale);
}

// The rotation keeps its duration as given; a zero duration reaches the angle in the first step.
void UiParts::Rotate(const AnimationCurve& animationCurve, float idealDeg, float duration,
                     Callback onFinish) {
    startAngle = transform()->localEulerAngles();
    endAngle = {startAngle.x, startAngle.y, idealDeg};
    Restart(
        rotationCor, duration, animationCurve,
        [this](const AnimationCurve& c, float rate) {
            // Angles are blended as plain numbers, so going from 350 to 10 turns back through 180
            // instead of forward by 20.
            transform()->SetLocalEulerAngles(Vector3::LerpUnclamped(startAngle, endAngle, c.Evaluate(rate)));
        },
        std::move(onFinish));
}

void UiParts::Rotate(Vector3 idealAngle) {
    transform()->SetLocalEulerAngles(idealAngle);
}

}  // namespace Orvik
