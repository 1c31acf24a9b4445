#pragma once
// A widget drawn by an image: shown and hidden by switching the image, coloured at once or over time
// along its colour curve, filled, and made to take touches or not.

#include <memory>

#include "engine/ui/Image.h"
#include "ui/parts/UiParts.h"

namespace Orvik {

class ImageParts : public UiParts {
  public:
    using Color = engine::Color;

    engine::Image* MyImage() const { return image.get(); }

    void Show() override;
    void Hide() override;
    void ChangeColor(Color color) override;
    // From the current colour.
    void ChangeColor(Color idealColor, float duration);
    void ChangeColor(Color startColor, Color idealColor, float duration, Callback onFinish = {});
    Color MyColor() const;

    void ChangeImage(std::shared_ptr<engine::Sprite> sprite);
    std::shared_ptr<engine::Sprite> MySprite() const;
    // Whether the image takes touches.
    void UpdateRaycastTarget(bool isTrigger);

    // Fill = rate clamped to 0..1.
    virtual void UpdateFillAmount(float rate);
    virtual float FillAmount() const;

    void OnCloned(const engine::CloneMap& map) override;

    engine::AnimationCurve imageColorCurve = TimedDriver::Linear();

  protected:
    void Awake() override;

    engine::Ref<engine::Image> image;
    Color startColor, endColor;
    engine::Coroutine imageColorCor;
};

}  // namespace Orvik
