/*
 * Exercises the packing of glyph bitmaps into square pages of one byte per pixel. Add copies a
 * bitmap into a free spot and reports its page and rectangle; when no page has room it opens
 * another, up to the limit given at construction, and then refuses. Version counters tell a user
 * of the atlas what to upload again, and the generation tells when rectangles handed out earlier
 * no longer hold.
 */
#include "platform/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint8_t> Solid(int w, int h, uint8_t value = 200) {
    return std::vector<uint8_t>(static_cast<size_t>(w * h), value);
}

TEST(GlyphAtlas, PlacedGlyphKeepsItsPixelsWhileOthersArrive) {
    platform::GlyphAtlas atlas(64, 4);
    // 77 differs from the 255 of the later glyphs, so any overwrite shows.
    auto a = Solid(10, 12, 77);
    platform::AtlasRect ra;
    ASSERT_TRUE(atlas.Add(10, 12, a.data(), 10, ra));
    const uint64_t before = atlas.version();
    for (int i = 0; i < 20; ++i) {
        auto b = Solid(8, 8, 255);
        platform::AtlasRect rb;
        ASSERT_TRUE(atlas.Add(8, 8, b.data(), 8, rb));
        // No overlap with the first glyph's rectangle on the same page.
        if (rb.page == ra.page) {
            // Two rectangles are apart as soon as one lies fully to the side of, above or below
            // the other; touching edges count as apart.
            const bool apart = rb.x >= ra.x + ra.width || rb.x + rb.width <= ra.x ||
                               rb.y >= ra.y + ra.height || rb.y + rb.height <= ra.y;
            EXPECT_TRUE(apart) << "glyph " << i;
        }
    }
    EXPECT_GT(atlas.version(), before);
    const uint8_t* page = atlas.pixels(ra.page);
    for (int y = 0; y < ra.height; ++y)
        for (int x = 0; x < ra.width; ++x) ASSERT_EQ(page[(ra.y + y) * 64 + ra.x + x], 77);
    // The border around a glyph stays blank so sampling does not pick up a neighbour.
    EXPECT_EQ(page[(ra.y - 1) * 64 + ra.x], 0);
    EXPECT_EQ(page[ra.y * 64 + ra.x + ra.width], 0);
}

TEST(GlyphAtlas, FullPageOpensAnotherAndOnlyThatPageVersionChanges) {
    platform::GlyphAtlas atlas(32, 3);
    auto g = Solid(12, 12);
    platform::AtlasRect r;
    ASSERT_TRUE(atlas.Add(12, 12, g.data(), 12, r));
    ASSERT_EQ(r.page, 0);
    // 16 x 16 with borders: four fit a 32 x 32 page.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(atlas.Add(12, 12, g.data(), 12, r));
    // Taken once page 0 is full. The next glyph goes to page 1, so this value must stand still and
    // page 0 needs no new upload.
    const uint64_t page0 = atlas.pageVersion(0);
    ASSERT_TRUE(atlas.Add(12, 12, g.data(), 12, r));
    EXPECT_EQ(r.page, 1);
    EXPECT_EQ(atlas.pageCount(), 2);
    EXPECT_EQ(atlas.pageVersion(0), page0);
}

TEST(GlyphAtlas, RefusesWhenEveryPageIsFullAndClearStartsANewGeneration) {
    platform::GlyphAtlas atlas(32, 1);
    auto g = Solid(12, 12);
    platform::AtlasRect r;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(atlas.Add(12, 12, g.data(), 12, r));
    EXPECT_FALSE(atlas.Add(12, 12, g.data(), 12, r));
    // The null pixels show that the size is checked before the bitmap is read.
    EXPECT_FALSE(atlas.Add(40, 4, nullptr, 40, r)) << "wider than a page";
    const uint64_t generation = atlas.generation();
    atlas.Clear();
    // Rectangles from before Clear now point at blank or reused space; the changed generation is
    // how their holders find out.
    EXPECT_NE(atlas.generation(), generation);
    EXPECT_EQ(atlas.CoveredPixelCount(), 0);
    EXPECT_TRUE(atlas.Add(12, 12, g.data(), 12, r));
}

}  // namespace
