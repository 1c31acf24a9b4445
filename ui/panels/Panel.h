#pragma once
// A full-screen layer of widgets, active (its widgets up) or inactive. Every panel starts inactive;
// only the panel switcher shows, hides and switches them.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/panels/PanelType.h"
#include "ui/parts/UiParts.h"

namespace Orvik {

class Panel : public engine::MonoBehaviour {
  public:
    bool IsActive() const { return isActive; }
    PanelType MyPanelType() const { return panelType; }
    const std::vector<engine::Ref<UiParts>>& PartsList() const { return partsList; }

    // The background comes on, then every widget is asked to come up.
    virtual void Activate();
    // The background goes off, then the widgets that are up go down.
    virtual void Deactivate();
    // Adopts a widget: it joins the list and moves under the panel.
    void AddParts(UiParts* parts);
    // Through the switcher, with this panel's type.
    void Show();
    void Hide();
    void Switch();

    void OnCloned(const engine::CloneMap& map) override;

    // Scene value.
    PanelType panelType = PanelType::Title;

  protected:
    // Takes the panel's own image as its background and every widget on it and its active descendants.
    void Awake() override;
    // Every panel begins inactive.
    void Start() override;

    bool isActive = false;
    std::vector<engine::Ref<UiParts>> partsList;
    engine::Ref<engine::Image> background;
};

}  // namespace Orvik
