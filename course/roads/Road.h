#pragma once
// A floor crossed by a two-lane road: its side is a side road whose traffic it starts.

#include "course/floors/AirSpace.h"

namespace Orvik {

class Road : public AirSpace {
  public:
    Road() = default;
    Road(const Road& other) : AirSpace(other) {}

    void OnCrash() override;

  protected:
    void Place(const LevelTable::Floor& floorInfo) override;
};

}  // namespace Orvik
