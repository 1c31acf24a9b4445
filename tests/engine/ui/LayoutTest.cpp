/*
 * Checks where the canvas scale and the anchors put rectangles on the screen. The canvas turns the
 * window into reference units 1080 wide, children are placed in those units, and WorldRect gives
 * the outcome in pixels from the bottom-left. At the default 540 x 960 window the scale is 0.5, so
 * every expected pixel value is half the reference value. Tests that resize the screen run a frame
 * before they measure again.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {
// Allows a thousandth of a pixel per value; the text names the table row or step that failed.
void ExpectRect(Rect actual, Rect expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}
}  // namespace

TEST(CanvasScale, MatchesTheWidthOfPortraitScreensAndBlendsTowardsTheHeight) {
    // Match 0 takes the width's ratio and 1 the height's: 1200 / 1920 = 0.625. In between, the
    // blend is geometric: ratios 1 and 0.5 at match 0.5 give the square root of 0.5, about 0.7071,
    // where a plain average would give 0.75.
    struct Case {
        int width, height;
        float match, scale;
    } cases[] = {
        {540, 960, 0, 0.5f},           // the default window: half the reference
        {1080, 2400, 0, 1.0f},         // a tall phone keeps the width, gains height
        {720, 1280, 0, 2.0f / 3.0f},   //
        {1440, 1920, 0, 4.0f / 3.0f},  // a tablet
        {540, 1200, 1, 0.625f},        // matching the height instead
        {1080, 960, 0.5f, 0.7071068f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFor({1080, 1920}, c.width, c.height, c.match), c.scale, 1e-5f)
            << c.width << "x" << c.height << " match " << c.match;
}

TEST_F(UiFixture, CanvasCoversTheScreenInReferenceUnits) {
    RectTransform* root = canvas->rectTransform();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // rect is in reference units, 540 / 0.5 = 1080, while WorldRect below is in pixels.
    EXPECT_NEAR(root->rect().width, 1080, 1e-3f);
    EXPECT_NEAR(root->rect().height, 1920, 1e-3f);
    ExpectRect(root->WorldRect(), {0, 0, 540, 960}, "default window");

    Screen::SetSize(540, 1200);
    Step();
    // The width still sets the scale, so the extra height becomes more units: 1200 / 0.5 = 2400.
    EXPECT_NEAR(root->rect().height, 2400, 1e-3f);
    ExpectRect(root->WorldRect(), {0, 0, 540, 1200}, "taller window");
}

TEST_F(UiFixture, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    struct Case {
        const char* what;
        // With both anchors on one point, size is the plain size; with the anchors apart, it is
        // added to the distance between them. A size of -100 on a stretched node leaves 1080 - 100
        // = 980 units, or 490 pixels.
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Rect screen;  // on the 540 x 960 window, canvas scale 0.5
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 100}, {5, 10, 50, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {485, 925, 50, 25}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {25, 50, 490, 860}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {0, 885, 540, 75}},
        {"pivot on the left edge",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0.5f},
         {0, 0},
         {200, 100},
         {270, 455, 100, 50}},
        {"anchored position moves the pivot",
         {0.5f, 0},
         {0.5f, 0},
         {0.5f, 0},
         {100, 40},
         {200, 100},
         {270, 20, 100, 50}},
    };
    for (const Case& c : cases) {
        RectTransform* r =
            Node(c.what, canvas->transform(), c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
        // For the top-right corner the pivot lands at (1070, 1900). A size of 100 x 50 reaches
        // back to (970, 1850), which is pixel (485, 925).
        ExpectRect(r->WorldRect(), c.screen, c.what);
        // The position must read back as it was set, whatever the anchors and pivot.
        EXPECT_NEAR(r->anchoredPosition().x, c.pos.x, 1e-3f) << c.what;
        EXPECT_NEAR(r->anchoredPosition().y, c.pos.y, 1e-3f) << c.what;
    }
}

TEST_F(UiFixture, CornerOffsetsSetTheEdgesAndKeepTheOtherCorner) {
    RectTransform* r = Node("panel", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Moves only the lower-left corner, to (20, 40) units or (10, 20) pixels; the upper-right
    // stays at (540, 960), which leaves 530 x 940.
    r->SetOffsetMin({20, 40});
    ExpectRect(r->WorldRect(), {10, 20, 530, 940}, "lower-left moved");
    // Measured from the upper-right anchor, so negative values move inwards: 30 and 40 pixels
    // here. The lower-left corner has to keep the place set before.
    r->SetOffsetMax({-60, -80});
    ExpectRect(r->WorldRect(), {10, 20, 500, 900}, "upper-right moved");
    EXPECT_NEAR(r->offsetMin().x, 20, 1e-3f);
    EXPECT_NEAR(r->offsetMax().y, -80, 1e-3f);
}

TEST_F(UiFixture, ResizingTheScreenKeepsAnchoredWidgetsOnTheirEdges) {
    // The widgets hang on a stretched panel, so the new height has to pass from the canvas through
    // the panel to reach them.
    RectTransform* panel = Node("panel", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* coin = Node("coin", panel->transform(), {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 80});
    RectTransform* footer = Node("footer", panel->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 100});
    Screen::SetSize(540, 1200);
    Step();
    // The canvas is now 2400 units high: the coin's top is at 2380, its bottom at 2300, and half
    // of that is 1150.
    ExpectRect(coin->WorldRect(), {430, 1150, 100, 40}, "top-right widget follows the top edge");
    ExpectRect(footer->WorldRect(), {0, 15, 540, 50}, "bottom bar stays at the bottom");
    EXPECT_NEAR(coin->anchoredPosition().x, -20, 1e-3f);
}

TEST_F(UiFixture, ScaleAndRotationOfTheNodeApplyAroundThePivot) {
    RectTransform* r =
        Node("bar", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
    r->transform()->SetLocalScale({2, 1, 1});
    ExpectRect(r->WorldRect(), {70, 455, 400, 50}, "doubled width around the centre");
    // Undo the scale first, so that the turn applies to the plain 200 x 50 pixel bar.
    r->transform()->SetLocalScale({1, 1, 1});
    r->transform()->SetLocalEulerAngles({0, 0, 90});
    // Turned about (270, 480), the bar covers x from 245 to 295 and y from 380 to 580.
    EXPECT_TRUE(r->Contains({270, 560}));   // along the rotated long side
    EXPECT_FALSE(r->Contains({360, 480}));  // where the long side was before turning
}
