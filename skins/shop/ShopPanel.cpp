#include "skins/shop/ShopPanel.h"

#include "skins/garage/Garage.h"
#include "ui/parts/UiParts.h"

namespace Orvik {

void ShopPanel::OnCloned(const engine::CloneMap& map) {
    Panel::OnCloned(map);
    tutorial = map.Map(tutorial);
    garage = map.Map(garage);
}

void ShopPanel::Awake() {
    Panel::Awake();
    partsList.clear();
}

void ShopPanel::Activate() {
    if (UiParts* hint = tutorial.get()) hint->Deactivate();
    // The garage brings up its own widgets; the panel's widget list is not run.
    if (background) background->SetEnabled(true);
    if (Garage* g = garage.get()) g->Show();
    isActive = true;
}

void ShopPanel::Deactivate() {
    if (UiParts* hint = tutorial.get()) hint->Activate();
    if (Garage* g = garage.get()) g->Hide();
    Panel::Deactivate();
}

}  // namespace Orvik
