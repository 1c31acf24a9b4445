/*
 * Drives a 3D text component found in Awake, with a colour routine of its own. The timed overloads
 * all end in the one that takes a curve, which starts from the current colour. Without a
 * component, setters do nothing and the colour reads as white.
 */
#include "ui/parts/WorldText.h"

#include "ui/parts/TimedDriver.h"

namespace Orvik {

void WorldText::Awake() {
    MapObject::Awake();
    textMesh = GetComponent<engine::TextMesh>();
}

void WorldText::OnCloned(const engine::CloneMap& map) {
    textMesh = map.Map(textMesh);
    // The clone starts with no colour change of its own to track or stop.
    colorCor = {};
}

void WorldText::UpdateText(const std::string& text) {
    if (textMesh) textMesh->SetText(text);
}

void WorldText::UpdateFontSize(int size) {
    if (textMesh) textMesh->fontSize = size;
}

engine::Color WorldText::MyColor() const {
    return textMesh ? textMesh->color : Color::white();
}

void WorldText::ChangeColor(Color color) {
    if (textMesh) textMesh->color = color;
}

void WorldText::ChangeColor(Color idealColor, float duration, Callback onFinish) {
    ChangeColor(colorCurve, idealColor, duration, std::move(onFinish));
}

void WorldText::ChangeColor(Color from, Color idealColor, float duration, Callback onFinish) {
    // Set at once so that the next call reads it back as its starting colour.
    ChangeColor(from);
    ChangeColor(colorCurve, idealColor, duration, std::move(onFinish));
}

void WorldText::ChangeColor(const engine::AnimationCurve& animationCurve, Color idealColor, float duration,
                            Callback onFinish) {
    startColor = MyColor();
    endColor = idealColor;
    // The stopped change never calls its onFinish, so callers cannot count on it when changes
    // overlap.
    if (colorCor.IsRunning()) StopCoroutine(colorCor);
    colorCor = StartCoroutine(TimedDriver::Run(
        duration, animationCurve,
        [this](const engine::AnimationCurve& c, float rate) {
            ChangeColor(Color::Lerp(startColor, endColor, c.Evaluate(rate)));
        },
        std::move(onFinish)));
}

}  // namespace Orvik
