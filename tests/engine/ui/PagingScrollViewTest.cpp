/*
 * Drives a three-page scroll view with scripted touches and checks which page it settles on and
 * when it reports that. A drag goes in through UiTouch, the frames run by Step move the content,
 * and the view's two events fill the counters the tests read. Page n rests at x = -800 * n
 * reference units. The number of frames in a drag matters as much as its length, since it sets the
 * speed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiTouch.h"

using namespace engine;
using uitest::UiFixture;

namespace {
// Three pages of 800 reference units (400 pixels) in a viewport at the centre of the screen.
class Paging : public UiFixture {
  protected:
    void SetUp() override {
        // The base fixture has to run first: it provides the canvas the viewport is attached to.
        UiFixture::SetUp();
        Image* viewport = Box("Viewport", canvas->transform(), {0, 0}, {800, 600});
        viewport->gameObject()->AddComponent<RectMask2D>();
        // Anchor and pivot are both on the left edge, so position 0 shows the first page; the
        // width is three pages of 800.
        content =
            Node("Content", viewport->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {2400, 600});
        view = viewport->gameObject()->AddComponent<PagingScrollView>();
        view->content = content;
        view->SetPageCount(3);
        view->onStartDrag += [this] { ++drags; };
        view->onFinishSnap += [this](int page) { reached.push_back(page); };
    }
    // Presses, moves in equal steps with one frame each, then releases at the end point. Fewer
    // steps over the same distance make a faster drag.
    void Drag(float fromX, float toX, int steps) {
        UiTouch::PressAt({fromX, 480});
        Step();
        for (int i = 1; i <= steps; ++i) {
            UiTouch::MoveTo({fromX + (toX - fromX) * i / steps, 480});
            Step();
        }
        UiTouch::ReleaseAt({toX, 480});
        Step();
    }
    RectTransform* content = nullptr;
    PagingScrollView* view = nullptr;
    int drags = 0;
    std::vector<int> reached;
};
}  // namespace

TEST_F(Paging, ASlowDragPastHalfAPageSnapsToTheNextPage) {
    Drag(400, 160, 30);  // 240 pixels = 480 units, more than half a page, slowly
    EXPECT_EQ(drags, 1);
    // The target page changes at release, before the content has got there.
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_TRUE(reached.empty()) << "the page is reported when the snap arrives";
    Step(30);
    EXPECT_EQ(reached, std::vector<int>{1});
    EXPECT_NEAR(content->anchoredPosition().x, -800, 1e-3f);
    // Page 1 of 0 to 2 is half of the way.
    EXPECT_NEAR(view->normalizedPosition(), 0.5f, 1e-5f);
}

TEST_F(Paging, AShortSlowDragSnapsBackAndAQuickFlickTurnsThePage) {
    // 60 pixels are 120 units, well under half a page, at 2 pixels a frame. Settling back is
    // reported as well, as page 0.
    Drag(400, 340, 30);
    Step(30);
    EXPECT_EQ(reached, std::vector<int>{0});
    // Now 30 pixels a frame: the speed turns the page although the distance is still too short.
    Drag(400, 340, 2);  // the same distance in two frames
    Step(30);
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
}

TEST_F(Paging, TheEndsHoldAndJumpingReportsNothing) {
    Drag(160, 400, 30);  // towards before the first page
    Step(30);
    EXPECT_EQ(view->currentPage(), 0);
    // Beyond the last page, so it is held to page 2. Page and position are checked without running
    // a frame, so the jump takes effect at once.
    view->JumpToPage(5);
    EXPECT_EQ(view->currentPage(), 2);
    EXPECT_NEAR(content->anchoredPosition().x, -1600, 1e-3f);
    EXPECT_EQ(reached, std::vector<int>{0});
}
