#pragma once
// The way into the garage from the title and the level clear: it shows how many skins are owned of all
// there are, and switches to the Shop panel. Never on the first level.

#include "engine/core/Object.h"
#include "ui/parts/ButtonParts.h"

namespace Orvik {

class BaseTextParts;
class GaragePanel;
class KagayakiEffect;

class SkinButton : public ButtonParts {
  public:
    SkinButton() = default;
    SkinButton(const SkinButton& other)
        : ButtonParts(other),
          rateText(other.rateText),
          garagePanel(other.garagePanel),
          kagayakiEffect(other.kagayakiEffect) {}

    bool CanActivate() override;
    void OnActivate() override;
    void Refresh();
    void OnClick() override;
    float UnlockRate() const { return unlockRate; }

    engine::Ref<BaseTextParts> rateText;
    engine::Ref<GaragePanel> garagePanel;
    engine::Ref<KagayakiEffect> kagayakiEffect;

    void OnCloned(const engine::CloneMap& map) override;

  private:
    float unlockRate = 0;
};

}  // namespace Orvik
