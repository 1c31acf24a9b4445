#pragma once
// The interface's part of the frame loop. Before Update it fits every canvas to the screen and turns
// the frame's pointer samples into events; when the frame is drawn it hands the draw list of every
// canvas to the render system's interface pass (as one of its painters), over the 3D scene.
//
// It joins the current runtime by itself with the first canvas or graphic, so a scene (or a test) only
// builds its canvas. Layout and events need no display.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RenderSystem;

class UiSystem final : public EngineSystem {
  public:
    UiSystem();
    ~UiSystem() override;

    // The current runtime's interface system, added on first use; null without a runtime.
    static UiSystem* Get();
    // The current runtime's interface system if it has one.
    static UiSystem* Current();

    EventSystem& events() { return events_; }

    // The topmost graphic that takes touches at this screen point, or null: canvases by descending sorting
    // order, then the last drawn first. Inactive objects, disabled graphics, groups that are not
    // interactable or do not block, groups faded to nothing and clipped-away parts let touches through.
    GameObject* Raycast(Vector2 screenPoint);
    // Every canvas's geometry for this frame, in drawing order.
    const UiDrawList& BuildDrawList();
    const UiDrawList& drawList() const { return drawList_; }

    // The interface's place among the render system's painters.
    static constexpr int kPainterOrder = 0;

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // Fits every canvas to the engine's screen size.
    void FitCanvases();

    void PollInput() override;
    void Render() override;
    void OnSceneUnloaded() override;

  private:
    struct GlyphMirror;
    void SortedCanvases(std::vector<Canvas*>& out) const;
    void Paint(RenderSystem& renderer);

    EventSystem events_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sorted_;
    UiDrawList drawList_;
    RenderSystem* painterOwner_ = nullptr;
    int painterId_ = 0;
    std::unique_ptr<GlyphMirror> glyphs_;
};

}  // namespace engine
