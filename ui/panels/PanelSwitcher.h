#pragma once
// Knows every panel by its type and is the only way the game shows, hides or switches them. A type with
// no panel logs "error. panel switcher hasn't <Type> panel." and the call does nothing else.

#include <map>
#include <stdexcept>
#include <string>

#include "framework/core/SingletonBehaviour.h"
#include "ui/panels/Panel.h"

namespace Orvik {

class PanelSwitcher : public SingletonBehaviour<PanelSwitcher> {
  public:
    PanelSwitcher() = default;
    PanelSwitcher(const PanelSwitcher& other) : SingletonBehaviour<PanelSwitcher>(other) {}

    // False, with the error line, when no panel of the type is registered.
    bool HasPanel(PanelType key);
    Panel* GetPanel(PanelType panelType);
    // A registered panel of another class is a programming error (std::invalid_argument).
    template <class T>
    T* GetPanel(PanelType panelType) {
        Panel* p = GetPanel(panelType);
        if (!p) return nullptr;
        T* typed = dynamic_cast<T*>(p);
        if (!typed)
            throw std::invalid_argument("panel " + ToString(panelType) + " is not of the asked class");
        return typed;
    }
    void AddParts(PanelType panelType, UiParts* parts);
    // Activates that panel; the others stay as they are.
    void ShowEvent(PanelType panelType);
    void HideEvent(PanelType panelType);
    // Every active panel goes down (in type order), then the target comes up.
    void SwitchEvent(PanelType toEventType);

  protected:
    // Registers the panels below it, inactive ones included, in type order; a later panel of a type
    // replaces an earlier one.
    void Awake() override;

  private:
    std::map<PanelType, engine::Ref<Panel>> panelDict;
};

}  // namespace Orvik
