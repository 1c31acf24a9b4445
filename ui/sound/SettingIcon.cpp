/*
 * Gathers the widgets under two parent transforms and slides them out or back on alternate taps. A
 * click goes through ChangeMode, which flips isShown and calls Show or Hide; both only start the
 * movements, and folding is finished by callbacks. The parents must be set when CollectIcons runs,
 * or the lists stay empty and only the window and the button's rotation respond.
 */
#include "ui/sound/SettingIcon.h"

#include "engine/core/GameObject.h"

namespace Orvik {
namespace {

constexpr float kUnfold = 0.25f;

// Takes direct children only, in child order, which later decides each widget's place in the
// column.
void Collect(const engine::Transform* parent, std::vector<engine::Ref<UiParts>>& into) {
    into.clear();
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) {
        if (UiParts* parts = parent->GetChild(i)->gameObject()->GetComponent<UiParts>())
            into.emplace_back(parts);
    }
}

}  // namespace

void SettingIcon::Awake() {
    IconParts::Awake();
    isShown = false;
    CollectIcons();
}

void SettingIcon::CollectIcons() {
    Collect(iconListParent.get(), iconList);
    Collect(languageParent.get(), iconList2);
}

// List entries are mapped as well as the parents, so a clone moves its own widgets; a new
// reference member needs its line here too.
void SettingIcon::OnCloned(const engine::CloneMap& map) {
    IconParts::OnCloned(map);
    iconListParent = map.Map(iconListParent);
    languageParent = map.Map(languageParent);
    window = map.Map(window);
    for (auto& p : iconList) p = map.Map(p);
    for (auto& p : iconList2) p = map.Map(p);
}

void SettingIcon::OnActivate() {
    IconParts::OnActivate();
    HideIcons();
}

void SettingIcon::HideIcons() {
    for (auto* list : {&iconList, &iconList2}) {
        for (auto& p : *list)
            if (UiParts* parts = p.get()) parts->Hide();
    }
}

void SettingIcon::OnClick() {
    IconParts::OnClick();
    ChangeMode();
}

void SettingIcon::ChangeMode() {
    isShown = !isShown;
    if (isShown)
        Show();
    else
        Hide();
}

void SettingIcon::Show() {
    // The window first: the language buttons live in it and can only move once it is up.
    if (ImageParts* w = window.get()) {
        w->Show();
        w->Activate();
        // Overshoots to 1.1 and settles at 1, taking 0.25 + 0.1 in all.
        w->ChangeScale(engine::Vector3(0, 0, 0), engine::Vector3(1.1f, 1.1f, 1.1f), kUnfold, [w] {
            w->ChangeScale(engine::Vector3(1.1f, 1.1f, 1.1f), engine::Vector3(1, 1, 1), 0.1f);
        });
        w->UpdateRaycastTarget(true);
    }
    Rotate(rotationCurve, 90.0f, kUnfold);
    auto unfold = [](std::vector<engine::Ref<UiParts>>& list, float step) {
        for (size_t k = 0; k < list.size(); ++k) {
            UiParts* parts = list[k].get();
            if (!parts) continue;
            // The offset grows with the index: a step of 130 gives 0, -130, -260. A null entry is
            // skipped but its slot stays empty.
            parts->MovePosition(parts->movementCurve, {0.0f, -step * static_cast<float>(k)}, kUnfold);
            parts->Show();
        }
    };
    unfold(iconList, 130.0f);
    unfold(iconList2, 120.0f);
}

void SettingIcon::Hide() {
    Rotate(rotationCurve, 0.0f, kUnfold);
    for (auto* list : {&iconList, &iconList2}) {
        for (auto& p : *list) {
            UiParts* parts = p.get();
            if (!parts) continue;
            // Hidden only on arrival; hiding at once would cut off the slide back.
            parts->MovePosition(parts->movementCurve, {0.0f, 0.0f}, kUnfold, [parts] { parts->Hide(); });
        }
    }
    if (ImageParts* w = window.get()) {
        w->ChangeScale(engine::Vector3(1, 1, 1), engine::Vector3(1.1f, 1.1f, 1.1f), 0.1f, [w] {
            w->ChangeScale(engine::Vector3(1.1f, 1.1f, 1.1f), engine::Vector3(0, 0, 0), 0.2f,
                           [w] { w->Hide(); });
        });
    }
}

}  // namespace Orvik
