/*
 * Checks text layout and tag parsing by reading line counts and parsed spans directly, and by
 * measuring the vertices of the draw list that UiSystem builds from the fixture's canvas. Label
 * hangs a text node at the canvas centre, the test changes it, and the next BuildDrawList or
 * lineCount call must already reflect the change, since no frame is stepped in between. Glyph
 * widths depend on the installed font, so most layout checks use bounds and tolerances instead of
 * exact positions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiFixture;

namespace {
class TextFixture : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A skip raised in SetUp also keeps the test body from running, so the bodies can assume
        // that a font exists.
        if (!Font::Engine()) GTEST_SKIP() << "no font installed";
    }
    Text* Label(const std::string& text, Vector2 size, TextAnchor anchor) {
        auto* r = Node("Label", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        auto* t = r->gameObject()->AddComponent<Text>();
        t->SetText(text);
        t->SetAlignment(anchor);
        t->SetFontSize(40);
        return t;
    }
    // Starts from inverted extremes so that the first vertex replaces all four. An empty list
    // leaves a width of -2e9, which the caller's check for a positive width catches.
    static Rect Bounds(const UiDrawList& list) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const UiVertex& v : list.vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};
}  // namespace

TEST_F(TextFixture, WrapsAtTheRectangleWidthAndRelaysOutWhenItChanges) {
    Text* t = Label("Tap and hold to drive, let go to stop", {1000, 400}, TextAnchor::MiddleCenter);
    EXPECT_EQ(t->lineCount(), 1);
    t->rectTransform()->SetSizeDelta({300, 400});
    // At 300 units the sentence no longer fits on one or two lines. The exact number depends on
    // the font, so only a lower bound holds.
    EXPECT_GE(t->lineCount(), 3);
    t->SetWrap(false);
    EXPECT_EQ(t->lineCount(), 1);
    // Wrapping is still off here, so the second line can come from the newline alone.
    t->SetText("Level 3\nPassed!");
    EXPECT_EQ(t->lineCount(), 2) << "a line break always breaks";
}

// The label is 800 x 400 reference units at the centre: 400 x 200 pixels from (70, 380).
TEST_F(TextFixture, AlignmentPlacesTheBlockInsideTheRectangle) {
    Text* t = Label("Best : 120", {800, 400}, TextAnchor::UpperLeft);
    struct Case {
        TextAnchor anchor;
        const char* what;
        bool left, right, top, bottom;  // which edges the glyphs hug (within 12 pixels)
    } cases[] = {
        {TextAnchor::UpperLeft, "upper left", true, false, true, false},
        {TextAnchor::LowerRight, "lower right", false, true, false, true},
        {TextAnchor::MiddleCenter, "centre", false, false, false, false},
    };
    for (const Case& c : cases) {
        t->SetAlignment(c.anchor);
        const Rect b = Bounds(UiSystem::Get()->BuildDrawList());
        ASSERT_GT(b.width, 0) << c.what;
        // Comparing with a bool tests both ways: a hugged edge needs a gap under 12 pixels and a
        // free edge needs at least 12. For the upper left case xMin must be below 82 and yMax
        // above 568, because y grows upwards.
        EXPECT_EQ(b.xMin() - 70 < 12, c.left) << c.what;
        EXPECT_EQ(470 - b.xMax() < 12, c.right) << c.what;
        EXPECT_EQ(580 - b.yMax() < 12, c.top) << c.what;
        EXPECT_EQ(b.yMin() - 380 < 12, c.bottom) << c.what;
        // The rectangle is 400 pixels wide from x = 70, so its middle is 70 + 200 = 270.
        if (!c.left && !c.right) {
            EXPECT_NEAR(b.center().x, 270, 3) << c.what;
        }
    }
}

TEST_F(TextFixture, OutlineDrawsADarkRingUnderEveryGlyph) {
    Text* t = Label("Go", {400, 200}, TextAnchor::MiddleCenter);
    t->color = Color::white();
    // Only the count is kept from the plain build, as the baseline for the outlined one.
    const size_t plain = UiSystem::Get()->BuildDrawList().vertices.size();
    ASSERT_GT(plain, 0u);
    t->outline = true;
    t->outlineColor = Color::black();
    const UiDrawList& list = UiSystem::Get()->BuildDrawList();
    // Nine times the vertices means eight offset copies for the ring plus the fill. At four
    // corners per glyph, "Go" goes from 8 vertices to 72.
    ASSERT_EQ(list.vertices.size(), plain * 9);
    EXPECT_EQ(list.vertices.front().color, Color::black()) << "the outline comes first";
    EXPECT_EQ(list.vertices.back().color, Color::white()) << "the fill is drawn over it";
    EXPECT_TRUE(list.batches.front().texture.isGlyphPage());
}

TEST_F(TextFixture, RichTextColoursTaggedSpansAndShowsUnknownTagsAsWritten) {
    auto* r = Node("Rich", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 200});
    auto* t = r->gameObject()->AddComponent<RichText>();
    t->SetText("<b>Get</b> <color=#FF0000>100</color> coins <size=3>");
    EXPECT_EQ(t->displayedText(), "Get 100 coins <size=3>");
    ASSERT_EQ(t->spans().size(), 1u);
    // Offsets count characters of the displayed text, after the tags are removed, and the end is
    // exclusive: "Get " fills 0 to 3, so "100" is 4 to 7. The bold tag is dropped without adding a
    // span.
    EXPECT_EQ(t->spans()[0].begin, 4u);
    EXPECT_EQ(t->spans()[0].end, 7u);
    const UiDrawList& list = UiSystem::Get()->BuildDrawList();
    int red = 0, white = 0;
    for (const UiVertex& v : list.vertices) {
        red += v.color == Color::red();
        white += v.color == Color::white();
    }
    EXPECT_EQ(red, 3 * 4) << "three red glyphs of four corners";
    EXPECT_GT(white, red);
}

TEST_F(TextFixture, NestedColourTagsStackAndAStrayClosingTagIsText) {
    // No canvas is needed, as only the parsed text and spans are read and nothing is drawn.
    auto* t = GameObject::Create("Rich")->AddComponent<RichText>();
    // Displayed offsets: a is 0 with no span, b is 1 in blue, c is 2 in green, d is 3 in blue
    // again, and e is 4 with no span. The last closing tag has no open partner, so it stays in the
    // text. Colours may be names or quoted hex values.
    t->SetText("a<color=blue>b<color=\"#00FF00\">c</color>d</color>e</color>");
    EXPECT_EQ(t->displayedText(), "abcde</color>");
    ASSERT_EQ(t->spans().size(), 3u);
    EXPECT_EQ(t->spans()[0].color, Color::blue());
    EXPECT_EQ(t->spans()[1].color, Color::green());
    // Closing the inner tag returns to the outer colour as a new span instead of lengthening the
    // first one.
    EXPECT_EQ(t->spans()[2].color, Color::blue());
    EXPECT_EQ(t->spans()[2].begin, 3u);
}
