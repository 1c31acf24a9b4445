/*
 * Routes fill changes to the separate fill image when there is one, else to the gauge's own image.
 * The animated overload blends from the present fill by calling the immediate one at each step.
 */
#include "ui/gauges/GaugeParts.h"

#include <cmath>

namespace Orvik {

void GaugeParts::OnCloned(const engine::CloneMap& map) {
    ImageParts::OnCloned(map);
    fillArea = map.Map(fillArea);
    progressText = map.Map(progressText);
    // The copy starts with no animation of its own instead of sharing the handle of the
    // original's.
    fillCor = {};
}

float GaugeParts::FillAmount() const {
    return fillArea ? fillArea->FillAmount() : ImageParts::FillAmount();
}

void GaugeParts::Show() {
    ImageParts::Show();
    if (fillArea) fillArea->Show();
    if (progressText) progressText->Show();
}

void GaugeParts::Hide() {
    ImageParts::Hide();
    if (fillArea) fillArea->Hide();
    if (progressText) progressText->Hide();
}

void GaugeParts::UpdateProgressText(const std::string& message) {
    if (progressText) progressText->UpdateText(message);
}

void GaugeParts::ResetFillAmount() {
    UpdateFillAmount(minValue);
}

void GaugeParts::UpdateFullFillAmount() {
    UpdateFillAmount(maxValue);
}

void GaugeParts::UpdateFillAmount(float rate) {
    if (fillArea)
        fillArea->UpdateFillAmount(rate);
    else
        ImageParts::UpdateFillAmount(rate);
}

void GaugeParts::UpdateFillAmount(float idealFillAmount, float duration, Callback onFinish) {
    startFillAmount = FillAmount();
    // NaN counts as empty; it equals nothing, so it would pass the check below and spoil each
    // blended value.
    endFillAmount = std::isnan(idealFillAmount) ? 0.0f : engine::Mathf::Clamp01(idealFillAmount);
    if (startFillAmount == endFillAmount) return;
    // The fill needs no curve: a straight blend of the two ends.
    Restart(
        fillCor, duration, TimedDriver::Linear(),
        [this](const engine::AnimationCurve&, float rate) {
            // From 0.2 to 0.8, a rate of 0.5 gives 0.2 + 0.6 * 0.5 = 0.5.
            UpdateFillAmount(startFillAmount + (endFillAmount - startFillAmount) * rate);
        },
        std::move(onFinish));
}

}  // namespace Orvik
