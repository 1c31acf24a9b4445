#pragma once
// The rectangle of an interface node. It sits beside the node's Transform: the Transform keeps the local
// position, rotation and scale, the rectangle adds anchors, pivot and size on top of it.
//
// The anchors are fractions of the parent's rectangle; the anchored position is the pivot's offset from
// the anchor reference point (the point of the anchor rectangle at the pivot's fractions); the size adds
// to the anchors' span (sizeDelta). The local position of the node is the pivot's place relative to the
// parent's pivot, so world corners come straight from the node's matrix. Under a screen canvas, world
// units are screen pixels with the origin at the bottom left.
//
// A parent whose rectangle changes keeps its children's anchored positions, as an editor would.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class RectTransform final : public Component {
  public:
    RectTransform() = default;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);

    // The lower-left and upper-right corners relative to the anchors' corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in the node's own space, relative to the pivot.
    Rect rect() const;
    Vector2 size() const {
        Rect r = rect();
        return {r.width, r.height};
    }

    // Anchors (0, 0)-(1, 1), offsets zero: covers the parent.
    void Stretch();
    // Anchors and pivot at one point of the parent, with a size and a position from that point.
    void Place(Vector2 anchorAndPivot, Vector2 anchoredPosition, Vector2 size);

    // World corners in the order bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // The axis-aligned bounds of the world corners (screen pixels under a screen canvas).
    Rect WorldRect() const;
    Vector2 WorldCenter() const;
    // The world (screen) point in this rectangle's own space; false when the node is degenerate.
    bool WorldToLocal(Vector2 world, Vector2& local) const;
    bool Contains(Vector2 world) const;

    // The parent node's rectangle, null at a root.
    RectTransform* parentRect() const;

    // The rectangle of an object, added when missing.
    static RectTransform* Of(GameObject* go);

  private:
    Rect ParentLocalRect() const;
    Vector2 AnchorReference() const;
    template <class F>
    void ChangeKeepingPositions(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
