#pragma once
// An interface image: a sprite (or plain colour) drawn over its rectangle, stretched, nine-sliced, or
// cut by a fill amount horizontally, vertically or radially (count-down rings, gauges).

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.
    enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    // The sprite's nine-slice border in its pixels: left, bottom, right, top (x, y, z, w). At the sprite's
    // usual 100 pixels per unit a border pixel is one canvas unit.
    Vector4 border;
    float pixelsPerUnitMultiplier = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Simple images keep the sprite's shape, centred in the rectangle.
    bool preserveAspect = false;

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
