/*
 * Routes requests by panel type to the panel registered for it. Awake fills the dictionary once,
 * and the later calls go through HasPanel before touching an entry, so an unknown type is logged
 * and never inserted.
 */
#include "ui/panels/PanelSwitcher.h"

#include <algorithm>
#include <vector>

#include "engine/core/Debug.h"

namespace Orvik {

void PanelSwitcher::Awake() {
    if (!CheckInstance()) return;
    std::vector<Panel*> panels = GetComponentsInChildren<Panel>(true);
    // The sort is stable, so panels of equal type keep the order they were found in, which settles
    // which one stays registered.
    std::stable_sort(panels.begin(), panels.end(),
                     [](const Panel* a, const Panel* b) { return a->MyPanelType() < b->MyPanelType(); });
    for (Panel* p : panels) {
        // From here on a panel is shown or hidden by its own Activate and Deactivate, not by
        // switching its object off.
        if (!p->gameObject()->activeSelf()) p->gameObject()->SetActive(true);
        panelDict[p->MyPanelType()] = p;
    }
}

bool PanelSwitcher::HasPanel(PanelType key) {
    auto it = panelDict.find(key);
    // An entry whose reference has become empty counts as missing too.
    if (it != panelDict.end() && it->second) return true;
    engine::Debug::LogError("error. panel switcher hasn't " + ToString(key) + " panel.");
    return false;
}

Panel* PanelSwitcher::GetPanel(PanelType panelType) {
    return HasPanel(panelType) ? panelDict[panelType].get() : nullptr;
}

void PanelSwitcher::AddParts(PanelType panelType, UiParts* parts) {
    if (HasPanel(panelType)) panelDict[panelType]->AddParts(parts);
}

void PanelSwitcher::ShowEvent(PanelType panelType) {
    if (HasPanel(panelType)) panelDict[panelType]->Activate();
}

void PanelSwitcher::HideEvent(PanelType panelType) {
    if (HasPanel(panelType)) panelDict[panelType]->Deactivate();
}

void PanelSwitcher::SwitchEvent(PanelType toEventType) {
    // Checked before anything goes down, so a missing target leaves the current panels up. A
    // target that is already active is taken down and brought up again.
    if (!HasPanel(toEventType)) return;
    std::vector<Panel*> active;
    for (auto& [type, panel] : panelDict)
        if (panel && panel->IsActive()) active.push_back(panel.get());
    for (Panel* p : active) p->Deactivate();
    ShowEvent(toEventType);
}

}  // namespace Orvik
