#pragma once
// A text that fades in from transparent each time it comes up.

#include "ui/parts/TextParts.h"

namespace Orvik {

class FadeInText : public TextParts {
  public:
    void OnActivate() override;

    float fadeDuration = 0.5f;
};

}  // namespace Orvik
