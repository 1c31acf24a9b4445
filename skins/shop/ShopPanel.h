#pragma once
// The Shop panel: it brings up the garage, and hides the hold-to-drive hint while it is up.

#include "engine/core/Object.h"
#include "ui/panels/Panel.h"

namespace Orvik {

class Garage;
class UiParts;

class ShopPanel : public Panel {
  public:
    ShopPanel() { panelType = PanelType::Shop; }

    void Activate() override;
    void Deactivate() override;

    engine::Ref<UiParts> tutorial;
    engine::Ref<Garage> garage;

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    // The garage brings its own widgets up and down: the panel keeps none of them.
    void Awake() override;
};

}  // namespace Orvik
