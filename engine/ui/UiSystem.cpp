#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct NodeState {
    Color multiply = Color::white();  // group alpha in a
    bool takesTouches = true;
    UiClipRect clip;
};

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Depth-first in drawing order; `visit(graphic, state)` for each enabled graphic on an active object.
template <class F>
void Walk(GameObject* go, NodeState state, F& visit) {
    if (!go->activeInHierarchy()) return;
    for (const auto& c : go->components()) {
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) {
            if (g->ignoreParentGroups) {
                state.multiply.a = g->alpha;
                state.takesTouches = g->interactable && g->blocksRaycasts;
            } else {
                state.multiply.a *= g->alpha;
                state.takesTouches = state.takesTouches && g->interactable && g->blocksRaycasts;
            }
        } else if (auto* m = dynamic_cast<RectMask2D*>(c.get()); m && m->enabled()) {
            if (auto* r = go->GetComponent<RectTransform>()) {
                const Rect own = r->WorldRect();
                state.clip.rect = state.clip.enabled ? Intersect(state.clip.rect, own) : own;
                state.clip.enabled = true;
            }
        }
    }
    for (size_t i = 0; i < go->components().size(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(go->components()[i].get()); g && g->enabled()) visit(g, state);
    const auto& children = go->transform()->children();
    for (size_t i = 0; i < children.size(); ++i) Walk(children[i]->gameObject(), state, visit);
}

}  // namespace

UiSystem::UiSystem() : events_(*this) {
    canvases_.reserve(8);
    sorted_.reserve(8);
}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetSystem<UiSystem>() : nullptr;
}

UiSystem* UiSystem::Get() {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    if (UiSystem* ui = rt->GetSystem<UiSystem>()) return ui;
    return rt->AddSystem(std::make_unique<UiSystem>());
}

void UiSystem::RegisterCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::UnregisterCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

void UiSystem::SortedCanvases(std::vector<Canvas*>& out) const {
    out.assign(canvases_.begin(), canvases_.end());
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void UiSystem::FitCanvases() {
    for (size_t i = 0; i < canvases_.size(); ++i) canvases_[i]->FitToScreen();
}

GameObject* UiSystem::Raycast(Vector2 point) {
    FitCanvases();
    SortedCanvases(sorted_);
    for (auto it = sorted_.rbegin(); it != sorted_.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->isActiveAndEnabled()) continue;
        Graphic* top = nullptr;
        auto visit = [&](Graphic* g, const NodeState& s) {
            if (!g->raycastTarget || !s.takesTouches || s.multiply.a <= 0.001f) return;
            if (s.clip.enabled && !s.clip.rect.Contains(point)) return;
            if (g->HitTest(point)) top = g;
        };
        Walk(canvas->gameObject(), NodeState{}, visit);
        if (top) return top->gameObject();
    }
    return nullptr;
}

const UiDrawList& UiSystem::BuildDrawList() {
    drawList_.Clear();
    FitCanvases();
    SortedCanvases(sorted_);
    for (Canvas* canvas : sorted_) {
        if (!canvas->isActiveAndEnabled()) continue;
        const float scale = canvas->scaleFactor();
        auto visit = [&](Graphic* g, const NodeState& s) {
            Color multiply = g->tint;
            multiply.a *= s.multiply.a;
            if (multiply.a <= 0.0f || g->color.a <= 0.0f) return;
            if (s.clip.enabled && (s.clip.rect.width <= 0 || s.clip.rect.height <= 0)) return;
            UiMesh mesh(drawList_, g->transform()->localToWorldMatrix(), multiply, s.clip, scale);
            g->Populate(mesh);
        };
        Walk(canvas->gameObject(), NodeState{}, visit);
    }
    return drawList_;
}

void UiSystem::PollInput() {
    FitCanvases();
    events_.Process();
}

void UiSystem::Render() {
    if (!consumer_) return;
    consumer_(BuildDrawList());
}

void UiSystem::OnSceneUnloaded() {
    events_.Reset();
}

}  // namespace engine
