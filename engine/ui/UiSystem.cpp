/*
 * Walks the object trees of the registered canvases with one shared routine, once per frame's draw
 * list and once per canvas tried in a hit test, so what is drawn and what takes touches follow the
 * same order, groups and clips. PollInput fits the canvases and then lets the event system process
 * input. Render draws nothing itself: it registers Paint with the render system, which calls it
 * back to build the list and submit the batches. Glyph batches carry just a page number, which
 * Paint turns into a texture through the glyph mirror.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "platform/text/TextEngine.h"

namespace engine {

namespace {

// What a node inherits from its ancestors. Walk passes it by value, so a group or mask affects its
// own object and subtree but not its siblings.
struct NodeState {
    Color multiply = Color::white();  // group alpha in a
    bool takesTouches = true;
    UiClip clip;
};

// Rectangles that don't meet give zero size, not a negative one: x spans 0..10 and 20..30 give x0
// = 20, x1 = 10 and width 0. BuildDrawList skips graphics clipped to such a rectangle.
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Depth-first in drawing order; `visit(graphic, state)` for each enabled graphic on an active object.
template <class F>
void Walk(GameObject* go, NodeState state, F& visit) {
    // An inactive object ends the walk for its whole subtree.
    if (!go->activeInHierarchy()) return;
    for (const auto& c : go->components()) {
        if (auto* g = ComponentCast<CanvasGroup>(c.get()); g && g->enabled()) {
            // Under a parent alpha of 0.5, a group with alpha 0.8 yields 0.8 when it ignores its
            // parents and 0.4 otherwise. The inherited clip stays in force either way.
            if (g->ignoreParentGroups) {
                state.multiply.a = g->alpha;
                state.takesTouches = g->interactable && g->blocksRaycasts;
            } else {
                state.multiply.a *= g->alpha;
                state.takesTouches = state.takesTouches && g->interactable && g->blocksRaycasts;
            }
        } else if (auto* m = ComponentCast<RectMask2D>(c.get()); m && m->enabled()) {
            // Nested masks can only narrow the clip. A mask on an object without a RectTransform
            // clips nothing.
            if (auto* r = go->GetComponent<RectTransform>()) {
                const Rect own = r->WorldRect();
                state.clip.rect = state.clip.enabled ? Intersect(state.clip.rect, own) : own;
                state.clip.enabled = true;
            }
        }
    }
    // A second pass, so groups and masks apply to the object's own graphics wherever they stand in
    // the component list.
    for (size_t i = 0; i < go->components().size(); ++i)
        if (auto* g = ComponentCast<Graphic>(go->components()[i].get()); g && g->enabled()) visit(g, state);
    // Children come after their parent's graphics and in sibling order, so they are drawn over
    // both.
    const auto& children = go->transform()->children();
    for (size_t i = 0; i < children.size(); ++i) Walk(children[i]->gameObject(), state, visit);
}

}  // namespace

// The glyph atlas pages as textures the render system can draw: white with the coverage as alpha, copied
// again whenever a page gained glyphs (rarely, once the game's texts have been seen).
struct UiSystem::GlyphMirror {
    struct Page {
        std::shared_ptr<Texture2D> texture;
        uint64_t version = 0;
    };
    std::vector<Page> pages;
    uint64_t generation = 0;
    const void* engine = nullptr;
    std::vector<uint8_t> rgba;

    // Answers null without a text engine or for a page the atlas doesn't have; Paint then skips
    // the batch. The mirror keeps ownership of the texture.
    const Texture* Get(int index) {
        platform::TextEngine* text = Font::Engine();
        if (!text || index < 0 || index >= text->atlas().pageCount()) return nullptr;
        const platform::GlyphAtlas& atlas = text->atlas();
        // Page versions only compare within one engine and atlas generation, so a change of either
        // drops every copy.
        if (atlas.generation() != generation || text != engine) {
            pages.clear();
            generation = atlas.generation();
            engine = text;
        }
        // Growing the vector may move the Page entries, but textures handed out earlier stay put
        // because each is held by pointer.
        if (pages.size() <= static_cast<size_t>(index)) pages.resize(static_cast<size_t>(index) + 1);
        Page& p = pages[static_cast<size_t>(index)];
        const int size = atlas.pageSize();
        if (!p.texture) {
            p.texture = std::make_shared<Texture2D>(size, size);
            p.texture->SetFilterMode(FilterMode::Bilinear);
            p.texture->SetWrapMode(TextureWrapMode::Clamp);
            p.texture->SetName("glyph page " + std::to_string(index));
        }
        if (p.version != atlas.pageVersion(index)) {
            // Rows go up in the same order as the atlas's, so the glyphs' v (from the top row) stays right.
            const uint8_t* coverage = atlas.pixels(index);
            // One scratch buffer serves all pages and is overwritten in full for each copy.
            rgba.resize(static_cast<size_t>(size) * size * 4);
            // A coverage of 128 becomes the pixel 255, 255, 255, 128, so the vertex colour alone
            // decides the glyph's hue.
            for (size_t i = 0, n = static_cast<size_t>(size) * size; i < n; ++i) {
                rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
                rgba[i * 4 + 3] = coverage[i];
            }
            p.texture->SetPixels32(rgba.data(), rgba.size());
            p.texture->Apply();
            p.version = atlas.pageVersion(index);
        }
        return p.texture.get();
    }
};

// The event system gets its reference before the canvas lists and the glyph mirror exist, so its
// constructor must not use them.
UiSystem::UiSystem() : events_(*this), glyphs_(std::make_unique<GlyphMirror>()) {
    canvases_.reserve(8);
    sorted_.reserve(8);
}

// The registered painter captures this object, so it has to be removed while its render system is
// still the current one.
UiSystem::~UiSystem() {
    // A render system that went first took its painters with it.
    if (painterOwner_ && painterOwner_ == RenderSystem::Current()) painterOwner_->RemoveUiPainter(painterId_);
}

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

// Registering twice has no effect. The position in this list decides between canvases of equal
// sorting order.
void UiSystem::RegisterCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

// The list holds plain pointers, so a canvas must leave it before it is destroyed.
void UiSystem::UnregisterCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

// Canvases A, B, C with orders 2, 1, 1 come out as B, C, A: the strict comparison never swaps
// equals.
void UiSystem::SortedCanvases(std::vector<Canvas*>& out) const {
    out.assign(canvases_.begin(), canvases_.end());
    // A handful of canvases, sorted every frame: an insertion sort keeps equal orders as registered, as a
    // stable sort would, without the buffer std::stable_sort takes from the heap on every call.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
            std::swap(out[j], out[j - 1]);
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
            // Only the group alpha counts here; a graphic whose own colour is transparent can
            // still take the touch.
            if (!g->raycastTarget || !s.takesTouches || s.multiply.a <= 0.001f) return;
            if (s.clip.enabled && !s.clip.rect.Contains(point)) return;
            // Later visits are drawn on top, so the last hit overwrites earlier ones.
            if (g->HitTest(point)) top = g;
        };
        Walk(canvas->gameObject(), NodeState{}, visit);
        if (top) return top->gameObject();
    }
    return nullptr;
}

// The answer refers to a member that the next call empties and refills.
const UiDrawList& UiSystem::BuildDrawList() {
    drawList_.Clear();
    FitCanvases();
    SortedCanvases(sorted_);
    for (Canvas* canvas : sorted_) {
        if (!canvas->isActiveAndEnabled()) continue;
        const float scale = canvas->scaleFactor();
        auto visit = [&](Graphic* g, const NodeState& s) {
            // Tint and group alpha multiply: 0.5 and 0.5 leave 0.25. The graphic's own colour is
            // only tested for zero alpha here.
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
    // Join the render system's interface pass once there is one; it calls Paint when it draws.
    RenderSystem* renderer = RenderSystem::Current();
    // Registers once per render system; a different current one later gets its own registration.
    if (!renderer || renderer == painterOwner_) return;
    painterOwner_ = renderer;
    painterId_ = renderer->AddUiPainter(kPainterOrder, [this](RenderSystem& r) { Paint(r); });
}

void UiSystem::Paint(RenderSystem& renderer) {
    const UiDrawList& list = BuildDrawList();
    for (const UiDrawBatch& b : list.batches) {
        // An empty batch may start at the very end of the arrays, where taking the element's
        // address below would be out of range.
        if (b.indexCount == 0) continue;
        const Texture* texture = b.texture.texture;
        if (b.texture.isGlyphPage()) {
            // Looked up after the list is complete, so glyphs added to the page while building it
            // are copied too.
            texture = glyphs_->Get(b.texture.glyphPage);
            if (!texture) continue;
        }
        renderer.SubmitUiTriangles(&list.vertices[b.firstVertex], b.vertexCount, &list.indices[b.firstIndex],
                                   b.indexCount, texture, b.clip);
    }
}

void UiSystem::OnSceneUnloaded() {
    events_.Reset();
}

}  // namespace engine
