#pragma once
// Base of everything the interface draws: a colour, whether touches can land on it, and the geometry it
// adds to the frame's draw list. Drawing order is the hierarchy order under the canvas (later on top).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class RectTransform;

// Geometry of one graphic, in the graphic's own rectangle space; it lands in the draw list in screen pixels,
// with the colours multiplied by the group alpha and tint in force and clipped by the masks above it.
class UiMesh {
  public:
    UiMesh(UiDrawList& list, const Matrix4x4& toScreen, Color multiply, const UiClip& clip, float canvasScale)
        : list_(list), toScreen_(toScreen), multiply_(multiply), clip_(clip), canvasScale_(canvasScale) {}

    void Use(UiTextureRef texture) { list_.Use(texture, clip_); }
    uint32_t Vertex(Vector2 local, Vector2 uv, Color color);
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { list_.AddTriangle(a, b, c); }
    // An axis-aligned quad in local space with its texture coordinates.
    void Quad(Rect local, Rect uv, Color color);
    // Screen pixels per canvas unit of the canvas being drawn (texts rasterise at this size).
    float canvasScale() const { return canvasScale_; }

  private:
    UiDrawList& list_;
    const Matrix4x4& toScreen_;
    Color multiply_;
    UiClip clip_;
    float canvasScale_;
};

class Graphic : public Behaviour {
  public:
    Color color = Color::white();
    // Touches that land on this graphic stop here (and go to its handlers or its parents').
    bool raycastTarget = true;
    // Interaction feedback (pressed, disabled) applied on top of the colour, so colour animations and
    // feedback do not fight.
    Color tint = Color::white();

    RectTransform* rectTransform() const;

    virtual void Populate(UiMesh& mesh) = 0;
    // Whether a touch at this screen point lands on the graphic; by default, inside its rectangle.
    virtual bool HitTest(Vector2 screenPoint) const;

  protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    void Awake() override;
};

}  // namespace engine
