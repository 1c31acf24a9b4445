#pragma once
// The plain floor: the car's road tile with a side strip from the ground manager (grass, with or without
// trees and a traffic signal, a side road, a railway, a highway or water). Most road kinds derive from it.

#include "course/floors/BaseFloor.h"
#include "course/floors/BaseSide.h"

namespace engine {
class Renderer;
}

namespace Orvik {

enum class SideType : int { Ground = 0, MapObjGround = 1, River = 2, Road = 3, Train = 4, Highway = 5 };

class AirSpace : public BaseFloor {
  public:
    AirSpace() = default;
    AirSpace(const AirSpace& other);

    // The side laid for this floor will carry a traffic signal.
    void PutTrafficSignal() { putTrafficSignal = true; }
    BaseSide* MySide() const { return mySide.get(); }
    bool HasTrafficSignal() const { return putTrafficSignal; }

    // Designer values.
    SideType sideType = SideType::Ground;
    engine::Ref<engine::Renderer> centerFloor;  // the centre strip; may be absent

  protected:
    void OnCloned(const engine::CloneMap& map) override;
    void Place(const LevelTable::Floor& floorInfo) override;
    void UpdateCenterColor() override;
    void OnActivate() override;
    void OnDeactivate() override;

    bool putTrafficSignal = false;
    engine::Ref<BaseSide> mySide;
};

}  // namespace Orvik
