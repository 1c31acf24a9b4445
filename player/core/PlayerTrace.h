#pragma once
// A pair of tyre ribbons, right and left, switched and fitted to the car model together.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Orvik {

class TireTrace;

class PlayerTrace : public engine::MonoBehaviour {
  public:
    PlayerTrace() = default;
    PlayerTrace(const PlayerTrace& other)
        : engine::MonoBehaviour(other), rightTrace(other.rightTrace), leftTrace(other.leftTrace) {}

    void Activate();
    void Deactivate();
    void UpdateLineWidth(float width);
    // Right ribbon at local x = dis, left at −dis.
    void UpdateDistance(float dis);
    bool IsOn() const { return isOn; }

    engine::Ref<TireTrace> rightTrace;
    engine::Ref<TireTrace> leftTrace;

    void OnCloned(const engine::CloneMap& map) override;

  private:
    bool isOn = false;
};

}  // namespace Orvik
