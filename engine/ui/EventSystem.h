#pragma once
// Turns pointer samples into interface events: down, up, click (down and up on the same object), enter,
// exit and drag (begin, drag, end once the pointer moved past the drag threshold). The press belongs to
// the nearest object above the touched graphic that answers downs or clicks; a drag taken by another
// object than the pressed one cancels the press, so a scroll view can be dragged from a button.
//
// Samples come from the pointer source (by default the engine's input: the touches on a touch screen or
// with the scripted finger, else the mouse's left button) and from Queue (tests and tools), and are
// processed once per frame before Update.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class UiSystem;

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled, Hover };

struct PointerSample {
    int id = 0;  // finger id; the mouse is -1
    Vector2 position;
    PointerPhase phase = PointerPhase::Began;
};

class EventSystem {
  public:
    explicit EventSystem(UiSystem& ui) : ui_(ui) {}

    // Called once per frame to add this frame's samples (touch or mouse) to `out`; replaces the engine's
    // input.
    using PointerSource = std::function<void(std::vector<PointerSample>& out)>;
    void SetPointerSource(PointerSource source) { source_ = std::move(source); }

    // Processed in the next frame, after the pointer source's samples, in the order queued.
    void Queue(PointerSample sample) { queued_.push_back(sample); }

    // Screen pixels the pointer must travel from the press before a drag starts.
    float dragThreshold = 10.0f;

    // The pointer's state, or null when that pointer was never seen.
    const PointerEventData* pointer(int id) const;
    bool IsPointerOverUi(int id) const;

    // Gathers and processes this frame's samples.
    void Process();
    void ProcessSample(const PointerSample& s);
    // Forgets every pointer (scene loads).
    void Reset();

  private:
    struct Pointer {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;  // the entered object and its parents
    };
    Pointer& Data(int id);
    void Press(Pointer& p);
    void Move(Pointer& p);
    void Release(Pointer& p, bool canceled);
    void UpdateHover(Pointer& p, GameObject* now);
    void ReadEngineInput(std::vector<PointerSample>& out);

    UiSystem& ui_;
    PointerSource source_;
    std::vector<PointerSample> samples_;
    std::vector<PointerSample> queued_;
    std::vector<Pointer> pointers_;
    std::vector<GameObject*> chain_;
    Vector2 lastMouse_{-1, -1};
};

}  // namespace engine
