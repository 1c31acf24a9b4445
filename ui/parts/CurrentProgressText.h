#pragma once
// How far the run got, as "<whole percent>% Completed" (localised suffix).

#include "ui/parts/TextParts.h"

namespace Orvik {

class CurrentProgressText : public TextParts {
  public:
    // `rate` is the stage progress, 0..1.
    void UpdateProgress(float rate);

    static constexpr const char* kCompletedKey = "continue.completed";
};

}  // namespace Orvik
