#pragma once
// A tree variant: its node and first child carry the footprint markers a designer lays out with, which
// are never drawn in play.

#include "course/environment/MapModel.h"

namespace Orvik {

class TreeModel : public MapModel {
  public:
    TreeModel() = default;
    TreeModel(const TreeModel& other) = default;
    void Show() override;
};

}  // namespace Orvik
