/*
 * Tests text layout from UTF-8 input to positioned glyph quads. Layout picks fonts from the
 * language's chain, breaks and aligns lines, and puts glyph bitmaps it has not used yet into the
 * engine's atlas, which the quads then refer to by page and texture coordinates. Most tests share
 * one engine and therefore one atlas, so they must not assume that it starts empty; the test that
 * overflows the atlas creates its own.
 */
#include "platform/text/TextEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::TextAlign;
using platform::TextLanguage;
using platform::TextLayout;
using platform::TextLayoutOptions;

// The engine is created once for the suite and released into a static raw pointer, so that it is
// deleted in TearDownTestSuite and not during static destruction.
class TextEngineTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        engine_ = platform::TextEngine::Create(&error).release();
        ASSERT_NE(engine_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete engine_;
        engine_ = nullptr;
    }
    // Stops a test before text() could dereference a null engine.
    void SetUp() override { ASSERT_NE(engine_, nullptr); }
    static platform::TextEngine& text() { return *engine_; }

    static platform::TextEngine* engine_;
};
platform::TextEngine* TextEngineTest::engine_ = nullptr;

TEST_F(TextEngineTest, JapaneseAndChineseDrawRealGlyphsFromTheCjkFonts) {
    struct Case {
        TextLanguage language;
        std::string text;
        // The number of quads expected. Spaces and line breaks yield none, so the text with the
        // digit 3 gives 4 + 5 = 9.
        size_t characters;
    };
    const Case cases[] = {{TextLanguage::Japanese, "ホールドで進む", 7},
                          {TextLanguage::ChineseSimplified, "轻按前进", 4},
                          {TextLanguage::Japanese, "レベル 3\nクリアー!", 9},
                          {TextLanguage::ChineseSimplified, "随机解锁一辆", 6}};
    for (const Case& c : cases) {
        const long long coveredBefore = text().atlas().CoveredPixelCount();
        TextLayout layout = text().Layout(c.text, {.fontSize = 40, .language = c.language});
        ASSERT_EQ(layout.quads.size(), c.characters) << c.text;
        const auto chain = text().FontChain(c.language);
        for (const auto& q : layout.quads) {
            // Glyph 0 is the font's picture for a missing character, so any other index means that
            // the font really has it.
            EXPECT_NE(q.glyphIndex, 0u) << c.text << " at byte " << q.cluster;
            EXPECT_GT(q.x1, q.x0);
            EXPECT_GT(q.y1, q.y0);
            // The cluster is a byte offset into the text. Lead bytes from 0xE3 start the
            // three-byte characters from U+3000 on, so kana and ideographs must come from a CJK
            // font, while digits and ASCII marks may come from another.
            const unsigned char lead = static_cast<unsigned char>(c.text[q.cluster]);
            if (lead >= 0xE3) {
                EXPECT_NE(chain[static_cast<size_t>(q.font)].family.find("CJK"), std::string::npos);
            }
        }
        // Not strictly greater, because an earlier case or test may have put the same glyphs into
        // the shared atlas.
        EXPECT_GE(text().atlas().CoveredPixelCount(), coveredBefore);
        EXPECT_GT(text().atlas().CoveredPixelCount(), 0);
    }
    // The quads really point at ink: the atlas under the first glyph is not blank.
    TextLayout layout = text().Layout("進", {.fontSize = 40, .language = TextLanguage::Japanese});
    ASSERT_EQ(layout.quads.size(), 1u);
    const auto& q = layout.quads[0];
    const int size = text().atlas().pageSize();
    const uint8_t* page = text().atlas().pixels(q.page);
    long long ink = 0;
    // Texture coordinates run from 0 to 1, so multiplying by the page size gives texels.
    for (int y = static_cast<int>(q.v0 * size); y < static_cast<int>(q.v1 * size); ++y)
        for (int x = static_cast<int>(q.u0 * size); x < static_cast<int>(q.u1 * size); ++x)
            ink += page[y * size + x] > 0;
    EXPECT_GT(ink, 50);
}

// Japanese and Chinese share code points for characters that are drawn differently, so the first
// font in the chain decides which form appears.
TEST_F(TextEngineTest, EachLanguageStartsWithItsOwnFont) {
    EXPECT_NE(text().FontChain(TextLanguage::Japanese).front().family.find("CJK JP"), std::string::npos);
    EXPECT_NE(text().FontChain(TextLanguage::ChineseSimplified).front().family.find("CJK SC"),
              std::string::npos);
    const auto latin = text().FontChain(TextLanguage::English).front();
    EXPECT_TRUE(latin.family == "Noto Sans" || latin.family == "DejaVu Sans") << latin.family;
    EXPECT_NE(latin.style.find("Bold"), std::string::npos) << latin.style;
}

TEST_F(TextEngineTest, LatinWidthGrowsWithLength) {
    const char* texts[] = {"G", "GARAGE", "GARAGE 12", "UNLOCK RANDOM GARAGE 12"};
    float previous = 0;
    for (const char* t : texts) {
        TextLayout layout = text().Layout(t, {.fontSize = 32});
        EXPECT_GT(layout.width, previous) << t;
        EXPECT_EQ(layout.lines.size(), 1u);
        previous = layout.width;
    }
    // Twice the size, about twice the width.
    const float small = text().Layout("Next Level", {.fontSize = 20}).width;
    const float big = text().Layout("Next Level", {.fontSize = 40}).width;
    // Hinting and rounding can shift advances a little at each size, so the ratio may lie between
    // 1.85 and 2.15.
    EXPECT_NEAR(big / small, 2.0f, 0.15f);
}

TEST_F(TextEngineTest, WrappingBreaksLinesWithinTheWidth) {
    struct Case {
        TextLanguage language;
        std::string text;
        float width;
    };
    const Case cases[] = {
        {TextLanguage::English, "Please tell us what you didn't like:", 220},
        {TextLanguage::Japanese, "気に入らなかった点を教えてください：", 200},
        {TextLanguage::ChineseSimplified, "请告诉我们不足之处请告诉我们不足之处", 150},
    };
    for (const Case& c : cases) {
        TextLayout one =
            text().Layout(c.text, {.fontSize = 32, .width = c.width, .wrap = false, .language = c.language});
        ASSERT_EQ(one.lines.size(), 1u) << c.text;
        // Guards the test itself: with a narrower font the text might fit, and the checks below
        // would prove nothing about wrapping.
        ASSERT_GT(one.width, c.width) << "the case must overflow to test wrapping";
        TextLayout wrapped =
            text().Layout(c.text, {.fontSize = 32, .width = c.width, .language = c.language});
        EXPECT_GT(wrapped.lines.size(), 1u) << c.text;
        // Half a pixel of slack for rounding.
        EXPECT_LE(wrapped.width, c.width + 0.5f) << c.text;
        EXPECT_FLOAT_EQ(wrapped.height, static_cast<float>(wrapped.lines.size()) * wrapped.lineHeight);
        EXPECT_EQ(wrapped.quads.size(), one.quads.size()) << "wrapping must not lose glyphs";
        uint32_t bytes = 0;
        for (const auto& line : wrapped.lines) {
            // Each line starts where the previous one ended, so no byte is skipped or repeated;
            // the total after the loop shows that the last line reaches the end of the text.
            EXPECT_EQ(line.firstByte, bytes) << "lines cover the text in order";
            bytes += line.byteCount;
            const std::string lineText = c.text.substr(line.firstByte, line.byteCount);
            // rfind with position 0 matches only at the start, so a result of 0 would mean that
            // the line begins with the full-width colon.
            EXPECT_NE(lineText.rfind("：", 0), 0u) << "a closing mark never starts a line: " << lineText;
            // Each quad sits below the previous line's baseline.
            for (int q = line.firstQuad; q < line.firstQuad + line.quadCount; ++q)
                EXPECT_LE(wrapped.quads[static_cast<size_t>(q)].y1, line.baseline + wrapped.lineHeight);
        }
        EXPECT_EQ(bytes, c.text.size());
    }
    // Latin words are not cut in the middle.
    TextLayout words = text().Layout("Please rate us.", {.fontSize = 32, .width = 150});
    for (const auto& line : words.lines) {
        const std::string lineText = std::string("Please rate us.").substr(line.firstByte, line.byteCount);
        // Font widths decide which break fits into 150, so both are accepted. The space stays at
        // the end of the line it closes.
        EXPECT_TRUE(lineText == "Please " || lineText == "rate us." || lineText == "Please rate " ||
                    lineText == "us.")
            << "'" << lineText << "'";
    }
}

TEST_F(TextEngineTest, LineBreaksAndAlignmentPlaceLines) {
    TextLayout layout =
        text().Layout("Level 3\nPassed!", {.fontSize = 30, .align = TextAlign::Center, .width = 400});
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[1].baseline - layout.lines[0].baseline, layout.lineHeight);
    for (const auto& line : layout.lines) EXPECT_NEAR(line.left, (400 - line.width) / 2, 0.01f);
    TextLayout right = text().Layout("Best : 120", {.fontSize = 30, .align = TextAlign::Right, .width = 400});
    EXPECT_NEAR(right.lines[0].left + right.lines[0].width, 400.0f, 0.01f);
    // Checks the glyphs as well as the line's numbers: the last one has to end within 20 of the
    // right edge.
    EXPECT_GT(right.quads.back().x1, 380.0f);
    TextLayout spaced = text().Layout("a\nb", {.fontSize = 30, .lineSpacing = 2});
    // Both layouts use font size 30, so the factor of 2 comes from the spacing alone.
    EXPECT_NEAR(spaced.lineHeight, layout.lineHeight * 2, 0.01f);
    // Empty text has no lines at all, not one empty line, and takes up no height.
    EXPECT_EQ(text().Layout("", {}).lines.size(), 0u);
    EXPECT_EQ(text().Layout("", {}).height, 0.0f);
}

TEST_F(TextEngineTest, MalformedUtf8AndOddOptionsStillLayOut) {
    // Mixes the kinds of damage: 0xFF and 0xFE, which never occur in UTF-8, the overlong pair 0xC0
    // 0xAF, and a three-byte character cut off at the end.
    const std::string bad = "ok\xff\xfe\xc0\xaf z\xe3\x81";
    TextLayoutOptions options;
    options.fontSize = -5;
    options.width = -1;
    options.lineSpacing = 0;
    TextLayout layout = text().Layout(bad, options);
    // A negative width must not wrap after every character.
    EXPECT_EQ(layout.lines.size(), 1u);
    // Offsets must stay inside the ten bytes even for the cut-off character, since callers index
    // the text with them.
    for (const auto& q : layout.quads) EXPECT_LT(q.cluster, bad.size());
    // The valid letters o, k and z have to survive the damage around them.
    EXPECT_GT(layout.quads.size(), 2u);
}

TEST_F(TextEngineTest, SameTextTwiceAddsNothingToTheAtlas) {
    text().Layout("Tap to continue", {.fontSize = 28});
    const uint64_t version = text().atlas().version();
    TextLayout again;
    text().Layout("Tap to continue", {.fontSize = 28}, again);
    // An unchanged version means that each glyph was found in the atlas, so nothing has to be
    // uploaded again.
    EXPECT_EQ(text().atlas().version(), version);
    EXPECT_EQ(again.atlasGeneration, text().atlas().generation());
}

// Uses its own engine, so flooding the atlas does not disturb the tests that share one.
TEST(TextEngineAtlas, FullAtlasStartsANewGenerationAndTheLayoutStaysWhole) {
    std::string error;
    auto text = platform::TextEngine::Create(&error);
    ASSERT_NE(text, nullptr) << error;
    // Big distinct ideographs fill the pages; the layout that overflows them still gets every glyph.
    std::string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 160; ++c) {
        // Encodes the code point as three UTF-8 bytes: U+4E00 becomes E4 B8 80.
        many += static_cast<char>(0xE0 | (c >> 12));
        many += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        many += static_cast<char>(0x80 | (c & 0x3F));
    }
    const uint64_t firstGeneration = text->atlas().generation();
    TextLayout layout;
    // 240 bytes are 80 characters, so the two calls ask for 80 different glyphs each and cannot
    // share any.
    text->Layout(many.substr(0, 240), {.fontSize = 256, .language = TextLanguage::ChineseSimplified}, layout);
    text->Layout(many.substr(240), {.fontSize = 256, .language = TextLanguage::ChineseSimplified}, layout);
    EXPECT_NE(text->atlas().generation(), firstGeneration);
    // The quads must match the atlas as it is after the restart; coordinates from the earlier
    // generation would point at other glyphs.
    EXPECT_EQ(layout.atlasGeneration, text->atlas().generation());
    size_t drawn = 0;
    // Counts quads with a real width, so a glyph lost or left empty in the overflow would bring
    // the sum below 80.
    for (const auto& q : layout.quads) drawn += q.x1 > q.x0;
    EXPECT_EQ(drawn, 80u);
}

}  // namespace
