#pragma once
// What a laid-out string looks like to whoever draws it: glyph quads in pixels with their place in the glyph
// atlas, the lines they sit on and the size of the whole block. No font or GPU types here.

#include <cstdint>
#include <vector>

namespace platform {

// Picks the font chain: each language tries its own fonts first and falls back to the others.
enum class TextLanguage { English = 0, Japanese = 1, ChineseSimplified = 2 };

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

struct TextLayoutOptions {
    // Pixels per em. Glyphs are rasterised at the nearest whole pixel size, clamped to 1..256; draw big
    // world texts by laying them out at a moderate size and scaling the quads.
    float fontSize = 32.0f;
    TextAlign align = TextAlign::Left;
    // Width of the box the lines are aligned in, in pixels; 0 aligns the lines within the widest one.
    float width = 0.0f;
    // Break lines that would be wider than `width` (only when width > 0). "\n" always breaks.
    bool wrap = true;
    // Distance between baselines as a multiple of the font's line height.
    float lineSpacing = 1.0f;
    TextLanguage language = TextLanguage::English;
};

// One visible glyph. Blanks take space but get no quad.
struct GlyphQuad {
    // Pixels relative to the top-left corner of the text block; x grows right, y grows DOWN.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Texture coordinates on atlas page `page`, 0..1; v = 0 is the first (top) row of the page bitmap,
    // so (u0, v0) belongs to (x0, y0).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int page = 0;
    // Glyph index in its font; 0 is the font's "missing character" box (no font had the character).
    uint32_t glyphIndex = 0;
    // Position of the glyph's font in the language's chain (0 = the language's own font).
    int font = 0;
    // Byte offset, in the laid-out string, of the first character this glyph draws.
    uint32_t cluster = 0;
    int line = 0;
};

struct TextLine {
    float baseline = 0;  // y of the baseline, down from the top of the block
    float left = 0;      // x where the line starts after alignment
    float width = 0;     // advance width without trailing blanks
    int firstQuad = 0;
    int quadCount = 0;
    uint32_t firstByte = 0;  // the line's characters in the string
    uint32_t byteCount = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    // The measured block: the widest line's advance, and the number of lines times the line height.
    // An empty string is 0 x 0. Lines are aligned within `options.width` when it was given, so with
    // centring or right alignment quads may start right of 0 even when `width` is smaller than the box.
    float width = 0;
    float height = 0;
    float lineHeight = 0;  // baseline to baseline, spacing included
    float ascent = 0;      // top of the line to its baseline
    // Atlas generation the UVs belong to; when the atlas is reset (it filled every page) layouts made before
    // must be made again.
    uint64_t atlasGeneration = 0;

    void Clear() {
        quads.clear();
        lines.clear();
        width = height = lineHeight = ascent = 0;
        atlasGeneration = 0;
    }
};

}  // namespace platform
