#pragma once
// What the Shop panel shows: the garage's controls over the turning showroom. Built once per scene,
// hidden, and brought up and down with the panel; its preview cameras draw only while it is up.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace Orvik {

class GaragePanel;
class ShowRoom;

class Garage : public engine::MonoBehaviour {
  public:
    Garage() = default;
    Garage(const Garage& other)
        : engine::MonoBehaviour(other), garagePanel(other.garagePanel), showRoom(other.showRoom) {}

    void Prepare();
    void Show();
    void Hide();
    bool IsShown() const { return shown; }

    engine::Ref<GaragePanel> garagePanel;
    engine::Ref<ShowRoom> showRoom;

    void OnCloned(const engine::CloneMap& map) override;

  private:
    void SetStagesActive(bool active);
    // The game manager notes a colour won by a video only after it opened the garage at start-up.
    engine::Routine UnlockColorWonAtStartUp();

    bool shown = false;
    bool startUpChecked = false;
    engine::Coroutine startUpCor;
};

}  // namespace Orvik
