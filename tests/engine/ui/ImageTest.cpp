/*
 * Checks the geometry and colours that images put into the interface draw list. The tests change
 * an Image, have UiSystem rebuild the list and measure the result by its triangle area, its bounds
 * or single vertices. Sizes are given in reference units, while the list is in pixels, half as
 * many at the fixture's canvas scale of 0.5. Area and bounds are checked together because either
 * alone could match a wrong shape.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using uitest::UiFixture;

namespace {
// Twice the signed area of the triangle o, a, b; the sign depends on the winding. For (0, 0), (2,
// 0), (0, 2) it is 4, and the area is 2.
double Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
// The area the list's triangles cover (they never overlap for one image).
double CoveredArea(const UiDrawList& list) {
    double area = 0;
    for (const UiDrawBatch& b : list.batches)
        for (uint32_t i = 0; i < b.indexCount; i += 3) {
            // Indices count from the batch's own first vertex, so firstVertex has to be added to
            // each of them; without it every batch after the first would read another batch's
            // corners.
            const Vector2 p0 = list.vertices[b.firstVertex + list.indices[b.firstIndex + i]].position;
            const Vector2 p1 = list.vertices[b.firstVertex + list.indices[b.firstIndex + i + 1]].position;
            const Vector2 p2 = list.vertices[b.firstVertex + list.indices[b.firstIndex + i + 2]].position;
            // The absolute value keeps triangles of opposite winding from cancelling each other
            // out.
            area += std::fabs(Cross(p0, p1, p2)) * 0.5;
        }
    return area;
}
// Goes over all vertices, whether or not an index uses them, so a stray vertex would widen the
// result. An empty list gives a meaningless rectangle with negative size; call it only when
// something was drawn.
Rect DrawnBounds(const UiDrawList& list) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const UiVertex& v : list.vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

// The image is 400 x 400 reference units at the centre: 200 x 200 pixels from (170, 380).
TEST_F(UiFixture, FillAmountCutsTheImageByItsFillMethod) {
    // The canvas centre is at pixel (270, 480), so half of the 200 pixels on each side gives the
    // corner (170, 380).
    Image* img = Box("Gauge", canvas->transform(), {0, 0}, {400, 400});
    img->type = Image::Type::Filled;
    struct Case {
        const char* what;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float fill;
        Rect bounds;
        // Negative means not given. The share of the angle equals the share of the area at
        // quarters and halves, but not in between: 60 percent of the sweep covers about 23633
        // square pixels, not 24000.
        double area = -1;  // the fill's share of 200 x 200 unless given
    } cases[] = {
        {"horizontal from the left",
         Image::FillMethod::Horizontal,
         Image::Left,
         true,
         0.3f,
         {170, 380, 60, 200}},
        {"horizontal from the right",
         Image::FillMethod::Horizontal,
         Image::Right,
         true,
         0.3f,
         {310, 380, 60, 200}},
        {"vertical from the bottom",
         Image::FillMethod::Vertical,
         Image::Bottom,
         true,
         0.25f,
         {170, 380, 200, 50}},
        {"vertical from the top", Image::FillMethod::Vertical, Image::Top, true, 0.25f, {170, 530, 200, 50}},
        {"radial quarter clockwise from the top",
         Image::FillMethod::Radial360,
         Image::Origin360Top,
         true,
         0.25f,
         {270, 480, 100, 100}},
        {"radial quarter anticlockwise from the top",
         Image::FillMethod::Radial360,
         Image::Origin360Top,
         false,
         0.25f,
         {170, 480, 100, 100}},
        {"radial half clockwise from the bottom",
         Image::FillMethod::Radial360,
         Image::Origin360Bottom,
         true,
         0.5f,
         {170, 380, 100, 200}},
        // The sweep is an angle (the hand of a clock): 216 degrees clockwise from the right end on the left
        // edge, tan(36) above the centre, so the area is the lower half and one small triangle.
        {"radial 60 percent from the right",
         Image::FillMethod::Radial360,
         Image::Origin360Right,
         true,
         0.6f,
         {170, 380, 200, 172.654f},
         20000.0 + 0.5 * 100 * 72.654},
        {"radial full", Image::FillMethod::Radial360, Image::Origin360Top, true, 1.0f, {170, 380, 200, 200}},
    };
    // One image serves all cases, so each case has to set method, origin, direction and amount, or
    // it would inherit them from the one before.
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->SetFillAmount(c.fill);
        const UiDrawList& list = UiSystem::Get()->BuildDrawList();
        // For example, 0.3 of the width is 60 pixels and an area of 12000. From the right the
        // strip starts at 370 - 60 = 310, which only the bounds below can tell from a fill from
        // the left.
        EXPECT_NEAR(CoveredArea(list), c.area >= 0 ? c.area : 200.0 * 200.0 * c.fill, 1.0) << c.what;
        const Rect b = DrawnBounds(list);
        EXPECT_NEAR(b.x, c.bounds.x, 1e-2f) << c.what;
        EXPECT_NEAR(b.y, c.bounds.y, 1e-2f) << c.what;
        EXPECT_NEAR(b.width, c.bounds.width, 1e-2f) << c.what;
        EXPECT_NEAR(b.height, c.bounds.height, 1e-2f) << c.what;
    }
    img->SetFillAmount(0);
    EXPECT_TRUE(UiSystem::Get()->BuildDrawList().indices.empty()) << "an empty gauge draws nothing";
}

// Needs no canvas, because only the stored amount is read back and nothing is drawn.
TEST(ImageFill, AmountIsClampedAndNotANumberIsEmpty) {
    Runtime rt;
    Image* img = GameObject::Create("Gauge")->AddComponent<Image>();
    img->SetFillAmount(1.7f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
    img->SetFillAmount(-0.2f);
    EXPECT_EQ(img->fillAmount(), 0.0f);
    // Comparisons with NaN are false, so a plain range check can let it through. Here it has to
    // read as empty, like a negative amount.
    img->SetFillAmount(std::nanf(""));
    EXPECT_EQ(img->fillAmount(), 0.0f);
}

TEST_F(UiFixture, SlicedImageKeepsItsCornersAndStretchesTheMiddle) {
    auto tex = std::make_shared<Texture2D>(64, 64);
    Image* img = Box("Panel", canvas->transform(), {0, 0}, {600, 300});
    img->sprite = Sprite::Create(tex);
    // 16 of the texture's 64 pixels on each side; the same number is also the corner's size in
    // reference units.
    img->border = {16, 16, 16, 16};
    img->type = Image::Type::Sliced;
    const UiDrawList& list = UiSystem::Get()->BuildDrawList();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture.texture, tex.get());
    // Three columns by three rows, two triangles each. The middle one is drawn too.
    EXPECT_EQ(list.triangleCount(), 18) << "nine quads";
    // The first quad is the lower-left corner: 16 reference units (8 pixels) square, a quarter of the
    // texture's width in uv.
    const UiVertex& a = list.vertices[0];
    // Vertices 0 and 2 are opposite corners of the first quad, so their difference is its full
    // size in position and in uv.
    const UiVertex& c = list.vertices[2];
    EXPECT_NEAR(c.position.x - a.position.x, 8.0f, 1e-3f);
    EXPECT_NEAR(c.position.y - a.position.y, 8.0f, 1e-3f);
    EXPECT_NEAR(c.uv.x - a.uv.x, 0.25f, 1e-5f);
    // The panel covers 300 x 150 pixels. A gap or an overlap between the nine parts would change
    // the sum.
    EXPECT_NEAR(CoveredArea(list), 300.0 * 150.0, 0.5);
}

TEST_F(UiFixture, GroupAlphaAndTintMultiplyTheDrawnColour) {
    GameObject* group =
        Node("Group", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
    // The group has no graphic of its own; it acts only through its alpha on the image below it.
    auto* outer = group->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    Image* img = Box("Dot", group->transform(), {0, 0}, {100, 100});
    img->color = Color(1, 0, 0, 0.8f);
    img->tint = Color(0.5f, 1, 1, 1);
    const UiDrawList& list = UiSystem::Get()->BuildDrawList();
    ASSERT_FALSE(list.vertices.empty());
    // Red is 1 * 0.5 from the tint; alpha is 0.8 * 1 * 0.5, the last factor from the group.
    // Halving a float is exact, so plain equality works.
    EXPECT_EQ(list.vertices[0].color, Color(0.5f, 0, 0, 0.4f));
    outer->alpha = 0;
    EXPECT_TRUE(UiSystem::Get()->BuildDrawList().vertices.empty()) << "a group faded to nothing is skipped";
}
