/*
 * Turns a skin's save record into a call to activate or deactivate, and passes a tap on to the
 * skin list's colour reveal before taking itself down.
 */
#include "skins/garage/NewColorButton.h"

#include "camera/effects/KagayakiEffect.h"
#include "skins/SkinData.h"
#include "skins/garage/SkinList.h"

namespace Orvik {

void NewColorButton::OnCloned(const engine::CloneMap& map) {
    ButtonParts::OnCloned(map);
    // The copied references still name the template's objects until the map translates them.
    skinList = map.Map(skinList);
    kagayakiEffect = map.Map(kagayakiEffect);
}

void NewColorButton::Awake() {
    ButtonParts::Awake();
    basePos = MyAnchoredPos();
}

void NewColorButton::UpdateState(const SkinSaveData& saveData) {
    if (saveData.HasLockedColor())
        Activate();
    else
        Deactivate();
}

void NewColorButton::OnClick() {
    if (SkinList* list = skinList.get()) list->ShowNewColor();
    Deactivate();
}

}  // namespace Orvik
