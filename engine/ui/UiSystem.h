#pragma once
// The interface's part of the frame loop. Before Update it fits every canvas to the screen and turns
// the frame's pointer samples into events; when the frame is drawn it builds the draw list of every
// canvas for the renderer's interface pass.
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

    // Called when the frame is drawn with the frame's draw list (the renderer's interface pass).
    using DrawConsumer = std::function<void(const UiDrawList&)>;
    void SetDrawConsumer(DrawConsumer consumer) { consumer_ = std::move(consumer); }

    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // Fits every canvas to the engine's screen size.
    void FitCanvases();

    void PollInput() override;
    void Render() override;
    void OnSceneUnloaded() override;

  private:
    void SortedCanvases(std::vector<Canvas*>& out) const;

    EventSystem events_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sorted_;
    UiDrawList drawList_;
    DrawConsumer consumer_;
};

}  // namespace engine
