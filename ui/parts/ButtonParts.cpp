/*
 * Leads a tap to OnClick, directly or after the face's press animation. OnClick is virtual, so a
 * derived button adds its action there and gets both routes.
 */
#include "ui/parts/ButtonParts.h"

namespace Orvik {

void ButtonParts::Awake() {
    ImageParts::Awake();
    canvasGroup = GetComponentInChildren<engine::CanvasGroup>(true);
}

void ButtonParts::OnCloned(const engine::CloneMap& map) {
    ImageParts::OnCloned(map);
    buttonImage = map.Map(buttonImage);
    canvasGroup = map.Map(canvasGroup);
}

void ButtonParts::OnPointerClick(engine::PointerEventData&) {
    if (useAniamtion)
        PlayAnimation();
    else
        OnClick();
    // Touches stop right after the tap, while an animated button's OnClick is still to come, so a
    // second tap can't slip in during the press.
    if (isOnlyOnce) UpdateRaycastTarget(false);
}

void ButtonParts::PlayAnimation() {
    ImageParts* face = buttonImage.get();
    // A missing or inactive face can't play the press, so the click runs at once instead of
    // waiting on it.
    if (!face || !face->gameObject()->activeInHierarchy()) {
        OnClick();
        return;
    }
    face->MovePosition(Vector2{0, 0}, Vector2{0, -10}, 0.125f, [this] { OnClick(); });
}

void ButtonParts::OnClick() {
    onClick.Invoke();
}

void ButtonParts::Ignore() {
    UpdateRaycastTarget(false);
}

void ButtonParts::Enable() {
    UpdateRaycastTarget(true);
}

void ButtonParts::Show() {
    ImageParts::Show();
    if (buttonImage) buttonImage->Show();
    if (canvasGroup) canvasGroup->alpha = 1;
}

void ButtonParts::Hide() {
    ImageParts::Hide();
    if (buttonImage) buttonImage->Hide();
    if (canvasGroup) canvasGroup->alpha = 0;
}

void ButtonParts::ChangeColor(Color color) {
    // Only the face is coloured; the button's own image keeps its colour.
    if (buttonImage) buttonImage->ChangeColor(color);
}

}  // namespace Orvik
