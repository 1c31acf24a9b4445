/*
 * Turns a graphic's local-space geometry into screen vertices in the shared draw list and answers
 * the default touch test. UiMesh applies the node's matrix and multiplies in the group colour per
 * vertex, so graphics can work purely in their own rectangle space.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

uint32_t UiMesh::Vertex(Vector2 local, Vector2 uv, Color c) {
    const Vector3 s = toScreen_.MultiplyPoint3x4({local.x, local.y, 0});
    return list_.AddVertex({s.x, s.y}, uv, c * multiply_);
}

void UiMesh::Quad(Rect r, Rect uv, Color c) {
    // Corners run bottom-left, top-left, top-right, bottom-right; both triangles share the a-d
    // diagonal and wind the same way.
    const uint32_t a = Vertex({r.xMin(), r.yMin()}, {uv.xMin(), uv.yMin()}, c);
    const uint32_t b = Vertex({r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}, c);
    const uint32_t d = Vertex({r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, c);
    const uint32_t e = Vertex({r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}, c);
    Triangle(a, b, d);
    Triangle(a, d, e);
}

RectTransform* Graphic::rectTransform() const {
    return gameObject()->GetComponent<RectTransform>();
}

void Graphic::Awake() {
    // Adds the rectangle when the object has none.
    RectTransform::Of(gameObject());
    UiSystem::Get();
}

bool Graphic::HitTest(Vector2 screenPoint) const {
    RectTransform* r = rectTransform();
    return r && r->Contains(screenPoint);
}

}  // namespace engine
