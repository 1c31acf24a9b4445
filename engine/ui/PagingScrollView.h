#pragma once
// A scroll view that pages: its content is a row (or column) of pages the size of the viewport, the
// finger drags it, and on release it snaps to the nearest page, or to the next one in the direction of a
// quick flick. It tells when a drag starts and which page a snap reached. Snapping runs on real time,
// so it is not slowed down by slow motion.
//
// Put it on the viewport object (with a RectMask2D to clip the pages and a graphic that takes touches);
// `content` is the child that holds the pages, anchored at the viewport's left (or top) edge.

#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

class PagingScrollView : public Behaviour,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
  public:
    Ref<RectTransform> content;
    bool horizontal = true;
    // Distance between pages in canvas units; 0 uses the viewport's width (or height).
    float pageSpacing = 0;
    float snapDuration = 0.25f;
    // Canvas units per second above which a release turns the page in the drag's direction.
    float flickSpeed = 800.0f;

    Event<> onStartDrag;
    Event<int> onFinishSnap;

    int pageCount() const { return pageCount_; }
    void SetPageCount(int count);
    // The page the view rests on (or is snapping to).
    int currentPage() const { return page_; }
    bool isSnapping() const { return snapping_; }
    // Immediate, without the page-reached event.
    void JumpToPage(int page);
    // Animated; the page-reached event comes when it arrives.
    void SnapToPage(int page);
    // Position along the pages: 0 at the first, 1 at the last.
    float normalizedPosition() const;

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnCloned(const CloneMap& map) override;

  protected:
    void Update() override;

  private:
    float Step() const;
    float Offset() const;  // content position along the axis, 0 at the first page, negative after
    void SetOffset(float value);
    float UnitsPerPixel() const;

    int pageCount_ = 1;
    int page_ = 0;
    bool snapping_ = false;
    float snapFrom_ = 0, snapTo_ = 0, snapTime_ = 0;
    bool dragging_ = false;
    float dragStartOffset_ = 0;
    float lastOffset_ = 0;
    float velocity_ = 0;
};

}  // namespace engine
