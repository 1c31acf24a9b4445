#pragma once
// Pointer events of the interface and the handler interfaces components implement to receive them.
// A touch goes to the topmost graphic under it that takes touches; each event then goes to the first
// object from there up the hierarchy that has a handler for it (all of that object's handlers run).

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;  // since the previous sample of this pointer
    Vector2 pressPosition;
    Ref<GameObject> hit;              // what the pointer is over now
    Ref<GameObject> pointerEnter;     // the object last entered
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // what was hit at the press
    Ref<GameObject> pointerDrag;      // the object being dragged
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// Runs `call` on every enabled handler of type H on the object; false when it has none.
template <class H, class F>
bool ExecuteOn(GameObject* go, F&& call) {
    if (!go || !go->activeInHierarchy()) return false;
    bool any = false;
    // By index: a handler may add components.
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        auto* h = ComponentCast<H>(c);
        if (!h) continue;
        if (auto* b = ComponentCast<Behaviour>(c); b && !b->isActiveAndEnabled()) continue;
        any = true;
        call(*h);
        if (!go->activeInHierarchy()) break;
    }
    return any;
}

// The first object from `go` up the hierarchy with an enabled handler of type H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g;
         g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr) {
        if (!g->activeInHierarchy()) continue;
        for (const auto& c : g->components()) {
            auto* h = ComponentCast<H>(c.get());
            if (!h) continue;
            if (auto* b = ComponentCast<Behaviour>(c.get()); b && !b->isActiveAndEnabled()) continue;
            return g;
        }
    }
    return nullptr;
}

template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) ExecuteOn<H>(target, std::forward<F>(call));
    return target;
}

}  // namespace engine
