#pragma once
// A general fill gauge (the hold gauge, achievement gauges): an image with a fill image and an optional
// text, filled at once or animated linearly to a new amount.

#include "ui/parts/ImageParts.h"
#include "ui/parts/TextParts.h"

namespace Orvik {

class GaugeParts : public ImageParts {
  public:
    float FillAmount() const override;
    void Show() override;
    void Hide() override;
    void UpdateProgressText(const std::string& message);
    void ResetFillAmount();
    void UpdateFullFillAmount();
    // Immediate: the fill image's amount, clamped to 0..1.
    void UpdateFillAmount(float rate) override;
    // Animated from the current fill; an amount already reached returns at once without the callback.
    // A duration of 0 or less fills in the first step and reports the end on the next frame.
    void UpdateFillAmount(float idealFillAmount, float duration, Callback onFinish);

    void OnCloned(const engine::CloneMap& map) override;

    // Scene values.
    engine::Ref<ImageParts> fillArea;
    engine::Ref<TextParts> progressText;
    float minValue = 0;
    float maxValue = 1;

  protected:
    float startFillAmount = 0, endFillAmount = 0;
    engine::Coroutine fillCor;
};

}  // namespace Orvik
