/*
 * Drags a strip of pages with the finger and eases it to a page on release. Everything works on
 * one signed offset along the axis, 0 at the first page and one step lower per page, so page 2
 * with a step of 400 rests at -800. A drag records its start, moves the content and tracks
 * velocity; its end picks a page and starts a snap, which Update then advances each frame.
 */
#include "engine/ui/PagingScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void PagingScrollView::OnCloned(const CloneMap& map) {
    content = map.Map(content);
}

void PagingScrollView::SetPageCount(int count) {
    // At least one page always exists, which keeps the page clamps' upper bound from falling below
    // 0. Shrinking from 5 pages to 3 while on page 4 jumps to page 2 without an event.
    pageCount_ = std::max(1, count);
    if (page_ >= pageCount_) JumpToPage(pageCount_ - 1);
}

float PagingScrollView::Step() const {
    if (pageSpacing > 0) return pageSpacing;
    const RectTransform* viewport = gameObject()->GetComponent<RectTransform>();
    if (!viewport) return 1.0f;
    const Rect r = viewport->rect();
    // The floor of 1 keeps a collapsed viewport from giving a zero step, which other methods
    // divide by.
    return std::max(1.0f, horizontal ? r.width : r.height);
}

float PagingScrollView::Offset() const {
    if (!content) return 0;
    const Vector2 p = content->anchoredPosition();
    // Pages advance to the right, or downwards for a column.
    return horizontal ? p.x : -p.y;
}

void PagingScrollView::SetOffset(float value) {
    if (!content) return;
    Vector2 p = content->anchoredPosition();
    if (horizontal)
        p.x = value;
    else
        p.y = -value;
    content->SetAnchoredPosition(p);
}

float PagingScrollView::UnitsPerPixel() const {
    const Vector3 s = transform()->lossyScale();
    // At a scale of 2, a 100-pixel drag moves the content 50 units. A scale near zero falls back
    // to 1 instead of dividing.
    const float k = std::fabs(horizontal ? s.x : s.y);
    return k > 1e-6f ? 1.0f / k : 1.0f;
}

float PagingScrollView::normalizedPosition() const {
    if (pageCount_ <= 1) return 0;
    return std::clamp(-Offset() / (Step() * (pageCount_ - 1)), 0.0f, 1.0f);
}

void PagingScrollView::JumpToPage(int page) {
    page_ = std::clamp(page, 0, pageCount_ - 1);
    snapping_ = false;
    SetOffset(-page_ * Step());
}

void PagingScrollView::SnapToPage(int page) {
    // The page changes at once, so currentPage() reports the target while the content is still
    // moving.
    page_ = std::clamp(page, 0, pageCount_ - 1);
    snapFrom_ = Offset();
    snapTo_ = -page_ * Step();
    snapTime_ = 0;
    snapping_ = true;
}

void PagingScrollView::OnBeginDrag(PointerEventData&) {
    // Grabbing the content mid-snap cancels that snap, and its finish event is not sent.
    snapping_ = false;
    dragging_ = true;
    dragStartOffset_ = Offset();
    lastOffset_ = dragStartOffset_;
    velocity_ = 0;
    onStartDrag.Invoke();
}

void PagingScrollView::OnDrag(PointerEventData& data) {
    if (!dragging_) return;
    const Vector2 moved = data.position - data.pressPosition;
    const float along = (horizontal ? moved.x : -moved.y) * UnitsPerPixel();
    // Past the first and last page the content follows at a third of the finger's pace.
    const float lo = -(pageCount_ - 1) * Step(), hi = 0;
    // Measured from the drag's start rather than the last frame, so the damping below doesn't
    // compound. With three pages of 400, a target of -920 passes the -800 limit by 120 and becomes
    // -840.
    float target = dragStartOffset_ + along;
    if (target > hi) target = hi + (target - hi) / 3.0f;
    if (target < lo) target = lo + (target - lo) / 3.0f;
    SetOffset(target);
    const float dt = Time::unscaledDeltaTime();
    // Averages the newest speed with the running value to smooth jitter; a frame with no elapsed
    // time is left out to avoid dividing by zero.
    if (dt > 0) velocity_ = velocity_ * 0.5f + ((target - lastOffset_) / dt) * 0.5f;
    lastOffset_ = target;
}

void PagingScrollView::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    const float step = Step();
    int page = static_cast<int>(std::lround(-Offset() / step));
    if (std::fabs(velocity_) > flickSpeed) {
        const int from = static_cast<int>(std::lround(-dragStartOffset_ / step));
        // Negative velocity heads for later pages. Starting on page 1 with step 400 and released
        // at -500, rounding gives page 1, but a flick at -1000 makes it 2. SnapToPage clamps a
        // flick past either end.
        page = velocity_ < 0 ? std::max(page, from + 1) : std::min(page, from - 1);
    }
    SnapToPage(page);
}

void PagingScrollView::Update() {
    if (!snapping_) return;
    snapTime_ += Time::unscaledDeltaTime();
    const float t = snapDuration > 0 ? std::clamp(snapTime_ / snapDuration, 0.0f, 1.0f) : 1.0f;
    // Quadratic ease-out: halfway through the time, three quarters of the distance is covered.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    SetOffset(snapFrom_ + (snapTo_ - snapFrom_) * eased);
    if (t >= 1.0f) {
        // Cleared before the event, so a listener that starts another snap doesn't have it
        // switched off again.
        snapping_ = false;
        onFinishSnap.Invoke(page_);
    }
}

}  // namespace engine
