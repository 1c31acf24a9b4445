#include "ui/panels/TitlePanel.h"

#include "engine/ui/CanvasGroup.h"

namespace Orvik {

void TitlePanel::OnCloned(const engine::CloneMap& map) {
    Panel::OnCloned(map);
    crossPromotion = map.Map(crossPromotion);
    publisherLayer = map.Map(publisherLayer);
    window = map.Map(window);
}

void TitlePanel::Activate() {
    Panel::Activate();
    ShowHeldLayer(true);
    if (ImageParts* w = window.get()) {
        w->Hide();
        w->Deactivate();
        w->UpdateRaycastTarget(false);
    }
}

void TitlePanel::Deactivate() {
    Panel::Deactivate();
    ShowHeldLayer(false);
}

// Faded rather than switched off, so the video keeps its routine and runs on when the title returns.
void TitlePanel::ShowHeldLayer(bool shown) {
    engine::GameObject* held = publisherLayer.get();
    auto* group = held ? held->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

}  // namespace Orvik
