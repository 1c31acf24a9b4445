#pragma once
// A tree beside a stone: the node's own footprint marker is never drawn in play.

#include "course/environment/MapModel.h"

namespace Orvik {

class TreeStoneModel : public MapModel {
  public:
    TreeStoneModel() = default;
    TreeStoneModel(const TreeStoneModel& other) = default;
    void Show() override;
};

}  // namespace Orvik
