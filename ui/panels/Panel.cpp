/*
 * Brings a group of widgets up and down as one layer. Awake collects them, Start takes the layer
 * down, and from then on Activate and Deactivate drive the list. Show, Hide and Switch only pass
 * the panel's type to the switcher, which calls back into those two, and do nothing when there is
 * no switcher.
 */
#include "ui/panels/Panel.h"

#include "ui/panels/PanelSwitcher.h"

namespace Orvik {

void Panel::Awake() {
    background = GetComponent<engine::Image>();
    partsList.clear();
    for (UiParts* p : GetComponentsInChildren<UiParts>(false)) partsList.emplace_back(p);
}

void Panel::OnCloned(const engine::CloneMap& map) {
    background = map.Map(background);
    for (auto& p : partsList) p = map.Map(p);
}

void Panel::Start() {
    Deactivate();
}

void Panel::Activate() {
    if (background) background->SetEnabled(true);
    isActive = true;
    // Goes by index because a widget coming up may call AddParts, and a growing vector would
    // invalidate iterators.
    for (size_t i = 0; i < partsList.size(); ++i)
        if (UiParts* p = partsList[i].get()) p->Activate();
}

void Panel::Deactivate() {
    if (background) background->SetEnabled(false);
    isActive = false;
    // Taken before any widget goes down: going down may change what the others report.
    std::vector<UiParts*> up;
    for (auto& p : partsList)
        if (p && p->IsActive()) up.push_back(p.get());
    for (UiParts* p : up) p->Deactivate();
}

// The widget keeps its own up or down state; the panel applies its state only at the next Activate
// or Deactivate.
void Panel::AddParts(UiParts* parts) {
    if (!parts) return;
    partsList.emplace_back(parts);
    parts->SetParent(transform());
}

void Panel::Show() {
    if (PanelSwitcher* s = PanelSwitcher::Instance()) s->ShowEvent(panelType);
}

void Panel::Hide() {
    if (PanelSwitcher* s = PanelSwitcher::Instance()) s->HideEvent(panelType);
}

void Panel::Switch() {
    if (PanelSwitcher* s = PanelSwitcher::Instance()) s->SwitchEvent(panelType);
}

}  // namespace Orvik
