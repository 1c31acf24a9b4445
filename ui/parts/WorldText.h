#pragma once
// A text in the 3D world (floating scores, praise words): a placed object whose 3D text can be
// rewritten, resized and coloured at once or over time, with the widgets' animation rules (a new colour
// change stops the running one; zero durations finish on the next frame).

#include <functional>
#include <string>

#include "engine/render/TextMesh.h"
#include "framework/core/MapObject.h"

namespace Orvik {

class WorldText : public MapObject {
  public:
    using Color = engine::Color;

    void UpdateText(const std::string& text);
    void UpdateFontSize(int size);
    Color MyColor() const;
    void ChangeColor(Color color);
    void ChangeColor(Color idealColor, float duration, Callback onFinish = {});
    void ChangeColor(Color startColor, Color idealColor, float duration, Callback onFinish = {});
    void ChangeColor(const engine::AnimationCurve& animationCurve, Color idealColor, float duration,
                     Callback onFinish = {});

    engine::TextMesh* MyTextMesh() const { return textMesh.get(); }
    void OnCloned(const engine::CloneMap& map) override;

    engine::AnimationCurve colorCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

  protected:
    void Awake() override;

    engine::Ref<engine::TextMesh> textMesh;
    Color startColor, endColor;
    engine::Coroutine colorCor;
};

}  // namespace Orvik
