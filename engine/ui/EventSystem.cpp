/*
 * Process collects the frame's samples, from the source or the engine's input and then the queue,
 * and passes them one by one to ProcessSample. That updates the pointer's record and calls Press,
 * Move or Release, which ask ui_ what lies under the pointer and call the handlers found there.
 * What must last between samples (pressed object, drag target, hovered objects) stays in
 * pointers_, one entry per id, until Reset.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
GameObject* Parent(GameObject* g) {
    Transform* p = g->transform()->parent();
    return p ? p->gameObject() : nullptr;
}
// Counts the objects from g up to its root, g included: 1 for a root, 0 for null. Of two objects
// above the same hit, the one with the larger count is nearer to it.
int Depth(GameObject* g) {
    int n = 0;
    for (; g; g = Parent(g)) ++n;
    return n;
}
}  // namespace

EventSystem::Pointer& EventSystem::Data(int id) {
    for (Pointer& p : pointers_)
        if (p.data.pointerId == id) return p;
    // Growing the vector can move its entries, so a reference returned earlier must not be used
    // after a call with a new id.
    pointers_.push_back({});
    pointers_.back().data.pointerId = id;
    return pointers_.back();
}

const PointerEventData* EventSystem::pointer(int id) const {
    for (const Pointer& p : pointers_)
        if (p.data.pointerId == id) return &p.data;
    return nullptr;
}

bool EventSystem::IsPointerOverUi(int id) const {
    const PointerEventData* d = pointer(id);
    return d && d->hit;
}

void EventSystem::Reset() {
    pointers_.clear();
    queued_.clear();
}

void EventSystem::Process() {
    samples_.clear();
    if (source_)
        source_(samples_);
    else
        ReadEngineInput(samples_);
    samples_.insert(samples_.end(), queued_.begin(), queued_.end());
    // Emptied before processing, so a sample that a handler queues waits for the next Process.
    queued_.clear();
    for (const PointerSample& s : samples_) ProcessSample(s);
}

void EventSystem::ReadEngineInput(std::vector<PointerSample>& out) {
    if (Input::touchSupported() || Input::touchCount() > 0) {
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            PointerPhase phase = PointerPhase::Moved;
            switch (t.phase) {
                case TouchPhase::Began:
                    phase = PointerPhase::Began;
                    break;
                case TouchPhase::Moved:
                    phase = PointerPhase::Moved;
                    break;
                case TouchPhase::Stationary:
                    phase = PointerPhase::Stationary;
                    break;
                case TouchPhase::Ended:
                    phase = PointerPhase::Ended;
                    break;
                case TouchPhase::Canceled:
                    phase = PointerPhase::Canceled;
                    break;
            }
            out.push_back({t.fingerId, t.position, phase});
        }
        // On a touch screen the mouse is not read, even when no finger is down.
        return;
    }
    const Vector3 m3 = Input::mousePosition();
    const Vector2 m{m3.x, m3.y};
    // The mouse gives at most one sample per frame, and Hover only when it moved with the button
    // up.
    if (Input::GetMouseButtonDown(0))
        out.push_back({-1, m, PointerPhase::Began});
    else if (Input::GetMouseButtonUp(0))
        out.push_back({-1, m, PointerPhase::Ended});
    else if (Input::GetMouseButton(0))
        out.push_back({-1, m, PointerPhase::Moved});
    else if (m.x != lastMouse_.x || m.y != lastMouse_.y)
        out.push_back({-1, m, PointerPhase::Hover});
    lastMouse_ = m;
}

void EventSystem::ProcessSample(const PointerSample& s) {
    Pointer& p = Data(s.id);
    PointerEventData& d = p.data;
    d.delta = s.position - d.position;
    d.position = s.position;
    switch (s.phase) {
        case PointerPhase::Began:
            // A second Began without an end closes the old press as canceled: its object gets the
            // up and any drag its end, but no click follows.
            if (d.pressed) Release(p, true);
            // The jump from the pointer's last place is not a movement: a finger that lifted at
            // (100, 100) and lands at (400, 100) would otherwise report 300 pixels.
            d.delta = {0, 0};
            Press(p);
            break;
        case PointerPhase::Moved:
        case PointerPhase::Stationary:
        case PointerPhase::Hover:
            Move(p);
            break;
        case PointerPhase::Ended:
        case PointerPhase::Canceled:
            // Release decides on the click from d.hit, so the final position has to be looked up
            // first. This can also start a drag that ends at once.
            Move(p);
            Release(p, s.phase == PointerPhase::Canceled);
            // A finger that lifts is no longer over anything; the mouse stays where it is.
            if (s.id >= 0) UpdateHover(p, nullptr);
            break;
    }
}

// Exit what the pointer left, then enter what it is over now, object by object along the hierarchy.
void EventSystem::UpdateHover(Pointer& p, GameObject* now) {
    PointerEventData& d = p.data;
    // chain_ holds the new object and its parents, nearest first. Moving from one button to
    // another in the same list exits the first and enters the second; the list is in both chains
    // and gets neither event.
    chain_.clear();
    for (GameObject* g = now; g; g = Parent(g)) chain_.push_back(g);
    for (Ref<GameObject>& old : p.hovered) {
        GameObject* g = old.get();
        if (!g || std::find(chain_.begin(), chain_.end(), g) != chain_.end()) continue;
        ExecuteOn<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    }
    for (GameObject* g : chain_) {
        const bool was = std::any_of(p.hovered.begin(), p.hovered.end(),
                                     [g](const Ref<GameObject>& r) { return r.get() == g; });
        if (!was) ExecuteOn<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    }
    p.hovered.clear();
    for (GameObject* g : chain_) p.hovered.emplace_back(g);
    // Changed only after the events, so exit and enter handlers still see the previous object
    // here.
    d.pointerEnter = now;
}

void EventSystem::Press(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* hit = ui_.Raycast(d.position);
    d.hit = hit;
    UpdateHover(p, hit);
    d.pressed = true;
    d.dragging = false;
    d.eligibleForClick = true;
    d.pressPosition = d.position;
    d.rawPointerPress = hit;
    // The press goes to the nearest object that answers downs or clicks, so a button inside a list that
    // watches presses still gets its own clicks.
    GameObject* down = GetEventHandler<IPointerDownHandler>(hit);
    GameObject* click = GetEventHandler<IPointerClickHandler>(hit);
    GameObject* press = down;
    if (click && (!down || Depth(click) > Depth(down))) press = click;
    // The down is sent only if its object also won the press. For a button that answers clicks
    // alone, inside a list that answers downs, press becomes the button and the list gets no down.
    if (press == down && down)
        ExecuteOn<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    d.pointerPress = press;
    d.pointerDrag = GetEventHandler<IDragHandler>(hit);
}

void EventSystem::Move(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* hit = ui_.Raycast(d.position);
    d.hit = hit;
    // The mouse hovers with or without a button held; a finger only while it is pressed.
    if (d.pressed || p.data.pointerId < 0) UpdateHover(p, hit);
    if (!d.pressed) return;
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    // Measured from the press, not from the last sample: two moves of 6 pixels in one direction
    // make 12 and pass a threshold of 10. Once dragging, the distance no longer matters, so coming
    // back does not end the drag.
    if (!d.dragging && Vector2::Distance(d.pressPosition, d.position) >= dragThreshold) {
        ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        // When another object takes the drag, the pressed one gets its up now, and clearing
        // pointerPress keeps Release from sending a second up or a click. If one object takes
        // both, the press stays and a click can still follow the drag.
        if (GameObject* press = d.pointerPress.get(); press && press != drag) {
            ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
        }
    }
    if (d.dragging) ExecuteOn<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Pointer& p, bool canceled) {
    PointerEventData& d = p.data;
    GameObject* press = d.pointerPress.get();
    if (press) ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // A click needs the same click handler at both ends: down on one button and up on another
    // clicks neither. Releasing over a child of the pressed button still counts, since the handler
    // search leads back to the button.
    if (!canceled && press && d.eligibleForClick &&
        GetEventHandler<IPointerClickHandler>(d.hit.get()) == press)
        ExecuteOn<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging)
        if (GameObject* drag = d.pointerDrag.get())
            ExecuteOn<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Cleared last, so the up, click and end-drag handlers still see the state of the press.
    d.pressed = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
}

}  // namespace engine
