#pragma once
// The shine that sweeps across a button to draw the eye: a slanted image whose anchors travel from half
// a width left of the button to 1.7 widths.

#include <optional>

#include "engine/core/AnimationCurve.h"
#include "ui/parts/UiParts.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Orvik {

class KagayakiEffect : public UiParts {
  public:
    KagayakiEffect() = default;
    KagayakiEffect(const KagayakiEffect& other) : UiParts(other) {}
    void OnCloned(const engine::CloneMap& map) override;

    void ResetPos();
    void ShowKagayaki(Vector2 size, float fillRate, float duration);
    void ChangeKagayaki(float duration, std::optional<engine::AnimationCurve> curve = std::nullopt);
    void UpdateKagayaki(const engine::AnimationCurve* curve, float rate);
    bool IsSweeping() const { return kagayakiCor.IsRunning(); }
    engine::RectTransform* ShineRect() const { return kagayakiRectTrans.get(); }

    static constexpr float kStartX = -0.5f;
    static constexpr float kEndX = 1.7f;

  protected:
    void Awake() override;

  private:
    void PlaceShine(float x);

    engine::Ref<engine::Image> kagayakiImage;
    engine::Ref<engine::RectTransform> kagayakiRectTrans;
    engine::Coroutine kagayakiCor;
};

}  // namespace Orvik
