#pragma once
// How far the run got, as "<whole percent>% Completed" (localised suffix), written when it comes up from
// the course's progress (which the stage manager hands to the level manager floor by floor).

#include "ui/parts/TextParts.h"

namespace Orvik {

class CurrentProgressText : public TextParts {
  public:
    void OnActivate() override;
    // `rate` is the stage progress, 0..1.
    void UpdateProgress(float rate);

    static constexpr const char* kCompletedKey = "continue.completed";
};

}  // namespace Orvik
