#pragma once
// A ribbon left behind a moving object (tyre marks, streaks): points are laid as the object moves and
// fade out `time` seconds (game time) after they were laid. The ribbon is `startWidth` wide at its head
// and `endWidth` at its tail, coloured from startColor to endColor (or along colorGradient).

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class LineAlignment {
    View,        // the ribbon turns to face the camera
    TransformZ,  // the ribbon lies across the object's z axis (tyre marks: point z up)
};

class TrailRenderer final : public DynamicRenderer {
  public:
    TrailRenderer();
    TrailRenderer(const TrailRenderer& other);

    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useColorGradient = false;
    Gradient colorGradient;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    LineAlignment alignment = LineAlignment::View;
    // The oldest points give way when a long trail would need more.
    int maxPoints = 256;

    // Removes every point, so the ribbon starts again from where the object is.
    void Clear();
    int positionCount() const { return count_; }
    // 0 is the oldest point.
    Vector3 GetPosition(int index) const;

    void LateUpdate() override;

    bool GetWorldBounds(Bounds& out) const override;
    void BuildGeometry(const CameraFacing& camera, DynamicGeometry& out) const override;

  private:
    struct Point {
        Vector3 position;
        float time = 0;
    };
    const Point& At(int i) const { return points_[(first_ + i) % points_.size()]; }
    void Push(Vector3 position, float now);
    void EnsureStorage();

    std::vector<Point> points_;  // a ring of maxPoints
    int first_ = 0;
    int count_ = 0;
    Vector3 lastLaid_;
    bool laidAny_ = false;
};

}  // namespace engine
