#pragma once
// What the text widgets share: the colour they were made with, a localisation key, and colour changes at
// once or over time along the text colour curve.

#include <functional>
#include <string>

#include "ui/parts/UiParts.h"

namespace engine {
class Font;
}

namespace Orvik {

class BaseTextParts : public UiParts {
  public:
    using Color = engine::Color;

    Color InitColor() const { return initColor; }

    // One step of the colour animation: the blend of its two ends at the curve's value for the rate.
    virtual void ChangeTextColor(const engine::AnimationCurve& animationCurve, float currentRate);
    // From the current colour; the handle lets a caller wait for the fade.
    virtual engine::Coroutine ChangeTextColor(Color idealColor, float duration);
    virtual void ChangeTextColor(Color color);
    engine::Coroutine ChangeTextColor(Color startColor, Color idealColor, float duration,
                                      Callback onFinish = {});
    virtual void ResetText() { UpdateText(""); }
    virtual void UpdateText(const std::string& newText) = 0;
    virtual Color TextColor() const = 0;

    void ChangeColor(Color color) override { ChangeTextColor(color); }

    void OnCloned(const engine::CloneMap& map) override;

    // Scene values.
    std::string languageKey;
    engine::AnimationCurve textColorCurve = TimedDriver::Linear();

    // The text of a localisation key in the language in force; the localisation sets it when it starts.
    // Until then texts keep what the scene wrote in them.
    static inline std::function<std::string(const std::string&)> Localize;
    // The font for the language in force (the environment's fonts); unset, texts keep their font.
    static inline std::function<const engine::Font*()> CurrentFont;

  protected:
    BaseTextParts() = default;
    BaseTextParts(const BaseTextParts&) = default;

    virtual void SetTextColor(Color color) = 0;

    Color initColor = Color::white();
    Color startColor, endColor;
    engine::Coroutine colorCor;
};

}  // namespace Orvik
