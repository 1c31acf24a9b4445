#pragma once
// A floor on the edge of a drop: the car's road on a deep block of ground, with a grass side.

#include "course/floors/BaseFloor.h"

namespace engine {
class Renderer;
}

namespace Orvik {

class Cliff : public BaseFloor {
  public:
    Cliff() = default;
    Cliff(const Cliff& other)
        : BaseFloor(other), centerFloor(other.centerFloor), deepTerrian(other.deepTerrian) {}

    // Designer values.
    engine::Ref<engine::Renderer> centerFloor, deepTerrian;

  protected:
    void OnCloned(const engine::CloneMap& map) override;
    void Place(const LevelTable::Floor& floorInfo) override;
    void UpdateCenterColor() override;
};

}  // namespace Orvik
