/*
 * Adds two references and a hidden window to the common panel behaviour.
 */
#include "ui/panels/TitlePanel.h"

namespace Orvik {

void TitlePanel::OnCloned(const engine::CloneMap& map) {
    Panel::OnCloned(map);
    crossPromotion = map.Map(crossPromotion);
    window = map.Map(window);
}

void TitlePanel::Activate() {
    Panel::Activate();
    if (ImageParts* w = window.get()) {
        // Must follow Panel::Activate, which would otherwise bring the window up again if it is in
        // the widget list.
        w->Hide();
        w->Deactivate();
        w->UpdateRaycastTarget(false);
    }
}

}  // namespace Orvik
