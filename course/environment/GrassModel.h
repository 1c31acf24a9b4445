#pragma once
// A tuft of grass in the level's grass colour.

#include "course/environment/MapModel.h"

namespace Orvik {

class GrassModel : public MapModel {
  public:
    GrassModel() = default;
    GrassModel(const GrassModel& other) = default;
    void Show() override;
};

}  // namespace Orvik
