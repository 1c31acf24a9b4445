#pragma once
// An interface image: a sprite (or plain colour) drawn over its rectangle, stretched, nine-sliced, or
// cut by a fill amount horizontally, vertically or radially (count-down rings, gauges).

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiTexture.h"

namespace engine {

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.
    enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    std::shared_ptr<UiSprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Simple images keep the sprite's shape, centred in the rectangle.
    bool preserveAspect = false;
    // Sliced borders are the sprite's border pixels divided by its pixels per unit and by this.
    float pixelsPerUnitMultiplier = 1.0f;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    void Populate(UiMesh& mesh) override;

  private:
    void PopulateSimple(UiMesh& mesh, Rect r, Rect uv);
    void PopulateSliced(UiMesh& mesh, Rect r, Rect uv);
    void PopulateFilled(UiMesh& mesh, Rect r, Rect uv);
    void PopulateRadial(UiMesh& mesh, Rect r, Rect uv);

    float fillAmount_ = 1.0f;
};

}  // namespace engine
