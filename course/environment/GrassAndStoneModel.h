#pragma once
// A stone in a tuft of grass: the stone keeps its material, the grass (the second part) takes the
// level's grass colour.

#include "course/environment/MapModel.h"

namespace Orvik {

class GrassAndStoneModel : public MapModel {
  public:
    GrassAndStoneModel() = default;
    GrassAndStoneModel(const GrassAndStoneModel& other) = default;
    void Show() override;
};

}  // namespace Orvik
