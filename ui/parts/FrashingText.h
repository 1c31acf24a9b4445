#pragma once
// A text that blinks while it is up ("tap to continue"): it fades out and back in, with a short pause
// between blinks. Taking it down stops the blinking where it is.

#include "ui/parts/TextParts.h"

namespace Orvik {

class FrashingText : public TextParts {
  public:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnCloned(const engine::CloneMap& map) override;

    float frashDuration = 0.5f;

  private:
    engine::Routine Frash();
    engine::Coroutine frashCor;
};

}  // namespace Orvik
