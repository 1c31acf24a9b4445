/*
 * Turns pointer events into onClick and derives the graphic's tint from two flags, interactable_
 * and pressed_, with the first taking precedence. Code that changes either flag calls ApplyTint
 * afterwards, or the graphic would keep its old tint.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
    ApplyTint();
}

void Button::OnCloned(const CloneMap& map) {
    targetGraphic = map.Map(targetGraphic);
}

void Button::SetInteractable(bool value) {
    interactable_ = value;
    // Otherwise a button switched off during a press would look pressed when switched on again.
    if (!value) pressed_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    g->tint = !interactable_ ? disabledTint : (pressed_ ? pressedTint : Color::white());
}

void Button::OnPointerDown(PointerEventData&) {
    if (!interactable_) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerExit(PointerEventData&) {
    if (!pressed_) return;
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    // Tested again because the button may have been switched off since the down.
    if (!interactable_ || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

}  // namespace engine
