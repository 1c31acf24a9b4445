/*
 * Turns UTF-8 text into positioned glyph quads that point into a shared atlas. Text is decoded to
 * code points, split into paragraphs and single-font runs, shaped by HarfBuzz, broken into lines
 * by summed advances, and then placed glyph by glyph, with FreeType rasterising those not yet
 * cached. The engine's work buffers, font sizes and glyph cache are shared by all layouts, so two
 * layouts must not run at once on one engine. When the atlas fills up, the atlas and the glyph
 * cache are emptied together and the layout starts over.
 */
#include "platform/text/TextEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <strings.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace platform {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;
// The upper limit also keeps the size within the 16 bits it has in the glyph cache key.
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 256;

// Decodes UTF-8; every malformed, overlong or surrogate sequence becomes one U+FFFD for its first byte, so
// hostile strings still lay out. `offsets` gets the byte offset of each code point and the length at the end.
void DecodeUtf8(std::string_view s, std::vector<uint32_t>& cps, std::vector<uint32_t>& offsets) {
    cps.clear();
    offsets.clear();
    // Smallest value that needs each sequence length, indexed by the number of continuation bytes;
    // anything below it is overlong.
    static constexpr uint32_t kMinValue[4] = {0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<uint8_t>(s[i]);
        // The top bits of the lead byte give the number of bytes that follow; -1 marks a stray
        // continuation byte or an invalid lead.
        const int extra = b < 0x80             ? 0
                          : (b & 0xE0) == 0xC0 ? 1
                          : (b & 0xF0) == 0xE0 ? 2
                          : (b & 0xF8) == 0xF0 ? 3
                                               : -1;
        uint32_t cp = kReplacement;
        size_t length = 1;
        if (extra == 0) {
            cp = b;
        } else if (extra > 0 && s.size() - i > static_cast<size_t>(extra)) {
            // Keeps the payload bits of the lead byte: 5, 4 or 3 for one, two or three following
            // bytes. E3 81 82 starts with 3, becomes 0xC1 and ends as 0x3042.
            uint32_t v = b & (0x3Fu >> extra);
            bool ok = true;
            for (int k = 1; k <= extra && ok; ++k) {
                const auto c = static_cast<uint8_t>(s[i + static_cast<size_t>(k)]);
                ok = (c & 0xC0) == 0x80;
                v = (v << 6) | (c & 0x3Fu);
            }
            // On failure length stays 1, so decoding resumes at the very next byte: C0 80 yields
            // two replacement characters, one for each byte.
            if (ok && v >= kMinValue[extra] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
                cp = v;
                length = static_cast<size_t>(extra) + 1;
            }
        }
        cps.push_back(cp);
        offsets.push_back(static_cast<uint32_t>(i));
        i += length;
    }
    // This extra entry lets the end of a range be looked up like its start, even when it is the
    // end of the text.
    offsets.push_back(static_cast<uint32_t>(s.size()));
}

bool IsBlank(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}

// The first range also takes in kana and CJK punctuation, so the two no-break sets have to be
// checked before this test.
bool IsCjk(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters that must not start a line (closing marks, small kana, the prolonged sound mark).
bool IsNoBreakBefore(uint32_t c) {
    static constexpr std::u32string_view kSet =
        U"、。，．・：；？！゛゜ヽヾゝゞ々ー）〕］｝〉》」』】〙〗〟’”｠»ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッ"
        U"ャュョヮヵヶ"
        U"!%),.:;?]}";
    return kSet.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

// Characters that must not end a line (opening marks).
bool IsNoBreakAfter(uint32_t c) {
    static constexpr std::u32string_view kSet = U"（〔［｛〈《「『【〘〖〝‘“｟«([{";
    return kSet.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

// The order of the tests matters. A blank before cur wins over the no-break sets, so in "a )" the
// line may break before the bracket, while "a)" stays whole. Two Latin letters never part here,
// but two kana do, unless one of the sets forbids it.
bool CanBreakBetween(uint32_t prev, uint32_t cur) {
    if (IsBlank(cur)) return false;  // blanks hang at the end of the line they follow
    if (IsBlank(prev)) return true;
    if (IsNoBreakBefore(cur) || IsNoBreakAfter(prev)) return false;
    if (prev == '-' || prev == '/') return true;
    return IsCjk(prev) || IsCjk(cur);
}

const char* LanguageTag(TextLanguage language) {
    switch (language) {
        case TextLanguage::Japanese:
            return "ja";
        case TextLanguage::ChineseSimplified:
            return "zh-Hans";
        default:
            return "en";
    }
}

// The face and the HarfBuzz font built on it share one current size. A pixelSize of 0 means that
// no size has been set yet.
struct Font {
    FontInfo info;
    FT_Face face = nullptr;
    hb_font_t* hb = nullptr;
    int pixelSize = 0;
};

// An empty rect marks a glyph that draws nothing, such as a space, or one that could not be
// rendered; it is cached all the same so that it is not tried again.
struct CachedGlyph {
    AtlasRect rect;
    int left = 0;  // bitmap offset from the pen position, y up
    int top = 0;
};

// Distances are in pixels, with offsetY growing upwards as in HarfBuzz. A cluster of several code
// points is filed under its first one.
struct ShapedGlyph {
    int font = 0;  // position in the chain
    uint32_t glyph = 0;
    uint32_t cp = 0;  // index of the first code point of its cluster
    float advance = 0;
    float offsetX = 0;
    float offsetY = 0;
};

// One fontconfig query: the best installed face of this family; none when fontconfig would substitute
// another family (it always answers something).
bool FindFont(FcConfig* config, const char* family, const char* lang, FontInfo& out) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    // Bold and the language only steer the match. The family name is the one property checked
    // afterwards.
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    if (lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    bool found = false;
    FcChar8* value = nullptr;
    // A face can list several family names, for example localised ones, so each is compared,
    // ignoring case.
    for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &value) == FcResultMatch; ++n) {
        if (strcasecmp(reinterpret_cast<const char*>(value), family) == 0) {
            found = true;
            break;
        }
    }
    FcChar8* file = nullptr;
    if (found && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The strings belong to the match pattern and must be copied out before it is destroyed
        // below.
        out.family = family;
        out.path = reinterpret_cast<const char*>(file);
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        out.faceIndex = index;
        FcChar8* style = nullptr;
        out.style = FcPatternGetString(match, FC_STYLE, 0, &style) == FcResultMatch
                        ? reinterpret_cast<const char*>(style)
                        : "";
    } else {
        found = false;
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace

struct TextEngine::Impl {
    FT_Library ft = nullptr;
    std::vector<Font> fonts;
    // Fallback order for each language. Shaped glyphs store a position in this chain, not an index
    // into fonts, so the two must not be mixed.
    std::array<std::vector<int>, 3> chains;  // per language: indices into fonts
    GlyphAtlas atlas;
    // Holds rectangles in the atlas, so it has to be cleared whenever the atlas is.
    std::unordered_map<uint64_t, CachedGlyph> glyphs;
    hb_buffer_t* buffer = nullptr;

    // Scratch buffers, kept as members to reuse their memory between layouts. A layout overwrites
    // them, and offsets has one entry more than cps.
    std::vector<uint32_t> cps;
    std::vector<uint32_t> offsets;
    std::vector<ShapedGlyph> shaped;
    std::vector<float> cpAdvance;
    struct Piece {
        size_t cpBegin, cpEnd;
    };
    std::vector<Piece> pieces;  // the lines of the text being laid out, in code points

    // The HarfBuzz font uses the face without owning it, so it goes first, then the face, and the
    // library last. The null checks matter because this also runs after Open has failed partway.
    ~Impl() {
        if (buffer) hb_buffer_destroy(buffer);
        for (Font& f : fonts) {
            if (f.hb) hb_font_destroy(f.hb);
            if (f.face) FT_Done_Face(f.face);
        }
        if (ft) FT_Done_FreeType(ft);
    }

    bool Open(const std::vector<FontInfo>& infos, std::string* error) {
        if (FT_Init_FreeType(&ft) != 0) {
            if (error) *error = "FreeType failed to start";
            return false;
        }
        buffer = hb_buffer_create();
        for (const FontInfo& info : infos) {
            Font f;
            f.info = info;
            // A file that does not open is skipped, so positions in fonts can differ from those in
            // infos.
            if (FT_New_Face(ft, info.path.c_str(), info.faceIndex, &f.face) != 0) continue;
            // Bitmap-only faces are left out because layouts ask for arbitrary pixel sizes.
            if (!FT_IS_SCALABLE(f.face)) {
                FT_Done_Face(f.face);
                continue;
            }
            // Created without a destroy callback, so the face is still ours to release.
            f.hb = hb_ft_font_create(f.face, nullptr);
            fonts.push_back(std::move(f));
        }
        if (fonts.empty()) {
            if (error) *error = "none of the font files could be opened";
            return false;
        }
        return true;
    }

    // HarfBuzz caches the scale of the face and must be told when it changes, or advances would
    // come from the old size. As the size is shared state, it is set again before each shaping run
    // and each rasterised glyph.
    void SetSize(Font& f, int px) {
        if (f.pixelSize == px) return;
        FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(px));
        hb_ft_font_changed(f.hb);
        f.pixelSize = px;
    }

    // The first font of the chain that has the character; the chain's own font when none does, so the
    // missing character shows as that font's box.
    int FontFor(const std::vector<int>& chain, uint32_t cp) const {
        for (size_t i = 0; i < chain.size(); ++i)
            if (FT_Get_Char_Index(fonts[static_cast<size_t>(chain[i])].face, cp) != 0)
                return static_cast<int>(i);
        return 0;
    }

    void Shape(const std::vector<int>& chain, size_t begin, size_t end, TextLanguage language, int px) {
        // Runs of one font; blanks and joiners stay with the run they are in so a sentence is not split.
        size_t runStart = begin;
        // Position in the chain of the font used by the open run; -1 before the first character.
        int current = -1;
        for (size_t i = begin; i <= end; ++i) {
            int f = -1;
            if (i < end) {
                const uint32_t cp = cps[i];
                // Joiners, variation selectors and combining marks only shape correctly in the
                // same run as the character they follow. If the run's font lacks the character, it
                // is looked up in the chain like the rest.
                const bool sticky = IsBlank(cp) || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) ||
                                    (cp >= 0x300 && cp <= 0x36F);
                if (sticky && current >= 0 &&
                    FT_Get_Char_Index(fonts[static_cast<size_t>(chain[static_cast<size_t>(current)])].face,
                                      cp) != 0)
                    f = current;
                else
                    f = FontFor(chain, cp);
            }
            // The loop goes one step past the last character so that the final run is shaped here
            // too.
            if (i == end || (current >= 0 && f != current)) {
                if (current >= 0 && i > runStart)
                    ShapeRun(chain, current, begin, end, runStart, i, language, px);
                runStart = i;
            }
            current = f;
        }
    }

    void ShapeRun(const std::vector<int>& chain, int chainIndex, size_t paraBegin, size_t paraEnd,
                  size_t begin, size_t end, TextLanguage language, int px) {
        Font& font = fonts[static_cast<size_t>(chain[static_cast<size_t>(chainIndex)])];
        SetSize(font, px);
        hb_buffer_clear_contents(buffer);
        // HarfBuzz gets the whole paragraph as context but shapes only the given slice, so forms
        // that depend on neighbouring characters come out right at run borders.
        hb_buffer_add_utf32(buffer, cps.data() + paraBegin, static_cast<int>(paraEnd - paraBegin),
                            static_cast<unsigned>(begin - paraBegin), static_cast<int>(end - begin));
        hb_buffer_set_language(buffer, hb_language_from_string(LanguageTag(language), -1));
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        // Fills in only what is still unset, here the script; the language and direction chosen
        // above stay.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font.hb, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned g = 0; g < count; ++g) {
            ShapedGlyph s;
            s.font = chainIndex;
            s.glyph = info[g].codepoint;
            // Clusters count from the start of the paragraph passed in, not from the run, so only
            // paraBegin is added.
            s.cp = static_cast<uint32_t>(paraBegin) + info[g].cluster;
            // Positions are in 1/64 pixel: 640 becomes 10 pixels.
            s.advance = static_cast<float>(pos[g].x_advance) / 64.0f;
            s.offsetX = static_cast<float>(pos[g].x_offset) / 64.0f;
            s.offsetY = static_cast<float>(pos[g].y_offset) / 64.0f;
            shaped.push_back(s);
        }
    }

    // Rasterises a glyph into the atlas once per font and size. False when the atlas is full.
    bool Glyph(int fontIndex, uint32_t glyph, int px, const CachedGlyph*& out) {
        // The font takes the bits from 48 up, the size bits 32 to 47 and the glyph index the low
        // 32, so the fields cannot overlap for sizes up to 256.
        const uint64_t key =
            (static_cast<uint64_t>(fontIndex) << 48) | (static_cast<uint64_t>(px) << 32) | glyph;
        auto it = glyphs.find(key);
        if (it != glyphs.end()) {
            out = &it->second;
            return true;
        }
        Font& font = fonts[static_cast<size_t>(fontIndex)];
        SetSize(font, px);
        CachedGlyph cached;
        if (FT_Load_Glyph(font.face, glyph, FT_LOAD_DEFAULT) == 0 &&
            FT_Render_Glyph(font.face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = font.face->glyph->bitmap;
            const int w = static_cast<int>(bm.width);
            const int h = static_cast<int>(bm.rows);
            std::vector<uint8_t> gray;
            const uint8_t* src = bm.buffer;
            int pitch = bm.pitch;
            // One-bit bitmaps are widened to a byte per pixel with the leftmost pixel in the
            // highest bit: x = 10 reads byte 1 with mask 0x20.
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO && w > 0 && h > 0) {
                gray.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        gray[static_cast<size_t>(y * w + x)] =
                            (bm.buffer[y * bm.pitch + x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
                src = gray.data();
                pitch = w;
            } else if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) {
                // Other pixel formats are not coverage, so such a glyph is cached as empty.
                src = nullptr;
            }
            if (src && w > 0 && h > 0) {
                // Returning before the glyph is cached lets it be rasterised again once the atlas
                // has been cleared.
                if (!atlas.Add(w, h, src, pitch, cached.rect)) return false;
                cached.left = font.face->glyph->bitmap_left;
                cached.top = font.face->glyph->bitmap_top;
            }
        }
        // Pointers to the map's elements survive a rehash, so out stays valid until the map is
        // cleared.
        out = &glyphs.emplace(key, cached).first->second;
        return true;
    }

    // False when the atlas filled up on the way; with `lastAttempt` glyphs that do not fit are left out
    // instead.
    bool LayoutOnce(std::string_view utf8, const TextLayoutOptions& options, TextLayout& out,
                    bool lastAttempt);
};

// Works in three passes: break the text into lines by advances alone, place the quads with each
// line starting at x = 0, then shift the lines for alignment once all widths are known. A false
// result leaves out half filled; Layout runs it again, and the Clear at the top drops the remains.
bool TextEngine::Impl::LayoutOnce(std::string_view utf8, const TextLayoutOptions& options, TextLayout& out,
                                  bool lastAttempt) {
    out.Clear();
    out.atlasGeneration = atlas.generation();
    const std::vector<int>& chain = chains[static_cast<size_t>(options.language)];
    const float size = std::isfinite(options.fontSize) ? options.fontSize : 0.0f;
    // A size that is not finite was turned into 0 above and ends up as 1 pixel here.
    const int px = std::clamp(static_cast<int>(std::lround(size)), kMinPixelSize, kMaxPixelSize);
    const float spacing =
        std::isfinite(options.lineSpacing) && options.lineSpacing > 0 ? options.lineSpacing : 1.0f;
    const float boxWidth = std::isfinite(options.width) && options.width > 0 ? options.width : 0.0f;
    const bool wrap = options.wrap && boxWidth > 0;

    Font& primary = fonts[static_cast<size_t>(chain[0])];
    SetSize(primary, px);
    const FT_Size_Metrics& m = primary.face->size->metrics;
    out.ascent = static_cast<float>(m.ascender) / 64.0f;
    out.lineHeight = static_cast<float>(m.height) / 64.0f * spacing;
    // Empty text has no lines but still reports the font's ascent and line height.
    if (utf8.empty()) return true;

    DecodeUtf8(utf8, cps, offsets);
    shaped.clear();
    cpAdvance.assign(cps.size(), 0.0f);

    // Shape paragraph by paragraph so a run never crosses a forced line break.
    std::vector<Piece>& lines = pieces;
    lines.clear();
    size_t paraBegin = 0;
    // Runs one past the end to close the last paragraph. A trailing line break therefore adds an
    // empty line: "a" followed by a break gives two lines.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i < cps.size() && cps[i] != '\n') continue;
        size_t paraEnd = i;
        // Drops the carriage return of a CR LF pair, so it is neither shaped nor counted in the
        // line's bytes.
        if (paraEnd > paraBegin && cps[paraEnd - 1] == '\r') --paraEnd;
        const size_t firstGlyph = shaped.size();
        if (paraEnd > paraBegin) Shape(chain, paraBegin, paraEnd, options.language, px);
        // Several glyphs of one cluster add up on its first code point, and the other code points
        // of the cluster keep an advance of 0.
        for (size_t g = firstGlyph; g < shaped.size(); ++g) cpAdvance[shaped[g].cp] += shaped[g].advance;

        // Greedy filling: the last break opportunity that still fits, else a forced break before the
        // character that overflows (a line always takes at least one character).
        size_t lineStart = paraBegin;
        float width = 0;
        // A real break always lies after the start of the line, so it can never be 0.
        size_t lastBreak = 0;  // 0: none on this line
        for (size_t c = paraBegin; c < paraEnd; ++c) {
            if (c > lineStart && CanBreakBetween(cps[c - 1], cps[c])) lastBreak = c;
            const float next = width + cpAdvance[c];
            // Blanks may run past the edge without wrapping. With a box of 30 and 8 pixels per
            // character, "aa bb" reaches 32 at the first b and is cut after the blank, giving the
            // lines "aa " and "bb". The 0.01 absorbs rounding in the summed advances.
            if (wrap && c > lineStart && !IsBlank(cps[c]) && next > boxWidth + 0.01f) {
                const size_t cut = lastBreak > lineStart ? lastBreak : c;
                lines.push_back({lineStart, cut});
                lineStart = cut;
                lastBreak = 0;
                width = 0;
                // After a cut at an earlier break, the characters between it and c have already
                // moved to the new line, so their advances are counted again.
                for (size_t k = lineStart; k <= c; ++k) width += cpAdvance[k];
                continue;
            }
            width = next;
        }
        // Also stores the empty line of an empty paragraph, which keeps its height in the layout.
        lines.push_back({lineStart, paraEnd});
        paraBegin = i + 1;
    }

    // Glyphs are in code point order (left to right scripts only), so each line is a contiguous slice.
    out.lines.reserve(lines.size());
    size_t g = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Piece& piece = lines[li];
        TextLine line;
        line.baseline = out.ascent + static_cast<float>(li) * out.lineHeight;
        line.firstQuad = static_cast<int>(out.quads.size());
        line.firstByte = offsets[piece.cpBegin];
        line.byteCount = offsets[piece.cpEnd] - offsets[piece.cpBegin];
        // Blanks at the end stay in the byte range but not in the width, so centred and
        // right-aligned lines are placed by their visible part.
        size_t visibleEnd = piece.cpEnd;
        while (visibleEnd > piece.cpBegin && IsBlank(cps[visibleEnd - 1])) --visibleEnd;
        for (size_t c = piece.cpBegin; c < visibleEnd; ++c) line.width += cpAdvance[c];
        while (g < shaped.size() && shaped[g].cp < piece.cpBegin) ++g;
        float pen = 0;
        for (; g < shaped.size() && shaped[g].cp < piece.cpEnd; ++g) {
            const ShapedGlyph& s = shaped[g];
            const int fontIndex = chain[static_cast<size_t>(s.font)];
            const CachedGlyph* cached = nullptr;
            if (!Glyph(fontIndex, s.glyph, px, cached)) {
                if (!lastAttempt) return false;
                // The gap is kept, so the glyphs after it stay where the line breaking measured
                // them.
                pen += s.advance;
                continue;
            }
            if (cached->rect.width > 0 && cached->rect.height > 0) {
                GlyphQuad q;
                q.x0 = pen + s.offsetX + static_cast<float>(cached->left);
                // Layout y grows downwards while the glyph's top and offset are measured upwards,
                // hence the subtraction. A baseline of 20 and a top of 12 give y0 = 8.
                q.y0 = line.baseline - s.offsetY - static_cast<float>(cached->top);
                q.x1 = q.x0 + static_cast<float>(cached->rect.width);
                q.y1 = q.y0 + static_cast<float>(cached->rect.height);
                const float inv = 1.0f / static_cast<float>(atlas.pageSize());
                q.u0 = static_cast<float>(cached->rect.x) * inv;
                q.v0 = static_cast<float>(cached->rect.y) * inv;
                q.u1 = static_cast<float>(cached->rect.x + cached->rect.width) * inv;
                q.v1 = static_cast<float>(cached->rect.y + cached->rect.height) * inv;
                q.page = cached->rect.page;
                q.glyphIndex = s.glyph;
                q.font = s.font;
                // Converted from a code point to a byte offset, so callers can relate the quad to
                // their UTF-8 string.
                q.cluster = offsets[s.cp];
                q.line = static_cast<int>(li);
                out.quads.push_back(q);
            } else if (s.glyph == 0) {
                // A missing character that draws nothing still has to be visible to callers checking
                // for it: keep a quad without area.
                GlyphQuad q;
                q.x0 = q.x1 = pen;
                q.y0 = q.y1 = line.baseline;
                q.font = s.font;
                q.cluster = offsets[s.cp];
                q.line = static_cast<int>(li);
                out.quads.push_back(q);
            }
            pen += s.advance;
        }
        line.quadCount = static_cast<int>(out.quads.size()) - line.firstQuad;
        out.width = std::max(out.width, line.width);
        out.lines.push_back(line);
    }

    // Without a box width, lines are aligned against the widest line of the text.
    const float box = boxWidth > 0 ? boxWidth : out.width;
    for (TextLine& line : out.lines) {
        if (options.align == TextAlign::Center)
            line.left = (box - line.width) * 0.5f;
        else if (options.align == TextAlign::Right)
            line.left = box - line.width;
        for (int q = line.firstQuad; q < line.firstQuad + line.quadCount; ++q) {
            out.quads[static_cast<size_t>(q)].x0 += line.left;
            out.quads[static_cast<size_t>(q)].x1 += line.left;
        }
    }
    out.height = static_cast<float>(out.lines.size()) * out.lineHeight;
    return true;
}

TextEngine::TextEngine(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TextEngine::~TextEngine() = default;

// Looks up each wanted family once, opens what was found and then builds one fallback order per
// language. A missing family only adds a warning; null is returned when fontconfig does not load,
// no family is found or no file opens.
std::unique_ptr<TextEngine> TextEngine::Create(std::string* error, std::vector<std::string>* warnings) {
    struct Wanted {
        const char* family;
        const char* lang;
    };
    // Latin first (the friendly bold face, then the common fallback), then the CJK faces.
    static constexpr Wanted kWanted[] = {{"Noto Sans", "en"},
                                         {"DejaVu Sans", nullptr},
                                         {"Noto Sans CJK JP", "ja"},
                                         {"Noto Sans CJK SC", "zh-cn"}};
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        if (error) *error = "fontconfig could not load its configuration";
        return nullptr;
    }
    std::vector<FontInfo> found;
    // Position of each wanted family in found, or -1 when it is missing, so later families keep
    // their meaning when an earlier one is absent.
    std::array<int, 4> slot{-1, -1, -1, -1};
    for (size_t i = 0; i < std::size(kWanted); ++i) {
        FontInfo info;
        if (FindFont(config, kWanted[i].family, kWanted[i].lang, info)) {
            slot[i] = static_cast<int>(found.size());
            found.push_back(info);
        } else if (warnings) {
            warnings->push_back(std::string("font not found: ") + kWanted[i].family + " Bold");
        }
    }
    FcConfigDestroy(config);
    if (found.empty()) {
        if (error)
            *error =
                "no usable font: fontconfig found none of Noto Sans, DejaVu Sans, Noto Sans CJK JP/SC "
                "(install fonts-noto-core, fonts-dejavu-core, fonts-noto-cjk)";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    if (!impl->Open(found, error)) return nullptr;
    // Map the found fonts to what Open managed to load.
    auto loadedIndex = [&](int foundIndex) -> int {
        // Path and face index are compared together, because one font collection file can hold
        // several faces.
        if (foundIndex < 0) return -1;
        for (size_t k = 0; k < impl->fonts.size(); ++k)
            if (impl->fonts[k].info.path == found[static_cast<size_t>(foundIndex)].path &&
                impl->fonts[k].info.faceIndex == found[static_cast<size_t>(foundIndex)].faceIndex)
                return static_cast<int>(k);
        return -1;
    };
    const int latin = loadedIndex(slot[0]), dejavu = loadedIndex(slot[1]), ja = loadedIndex(slot[2]),
              zh = loadedIndex(slot[3]);
    // Rows are picked by the numeric value of TextLanguage, so their order must match the enum.
    // Each CJK language puts its own face first, because shared characters are drawn differently
    // in Japanese and Chinese fonts.
    const std::array<std::array<int, 4>, 3> order = {{{latin, dejavu, ja, zh},  // English
                                                      {ja, latin, dejavu, zh},  // Japanese
                                                      {zh, latin, dejavu, ja}}};
    for (size_t lang = 0; lang < 3; ++lang) {
        for (int f : order[lang])
            if (f >= 0) impl->chains[lang].push_back(f);
        // LayoutOnce reads the first chain entry unchecked, so no chain may be empty; index 0
        // exists because Open fails when no font was loaded.
        if (impl->chains[lang].empty()) impl->chains[lang].push_back(0);
    }
    return std::unique_ptr<TextEngine>(new TextEngine(std::move(impl)));
}

// All languages get the same chain, in the order given, without the files that did not open.
std::unique_ptr<TextEngine> TextEngine::CreateWithFonts(const std::vector<FontInfo>& fonts,
                                                        std::string* error) {
    auto impl = std::make_unique<Impl>();
    if (!impl->Open(fonts, error)) return nullptr;
    for (auto& chain : impl->chains)
        for (size_t i = 0; i < impl->fonts.size(); ++i) chain.push_back(static_cast<int>(i));
    return std::unique_ptr<TextEngine>(new TextEngine(std::move(impl)));
}

void TextEngine::Layout(std::string_view utf8, const TextLayoutOptions& options, TextLayout& out) {
    if (impl_->LayoutOnce(utf8, options, out, false)) return;
    // Every page is full: start a new generation and lay out again, so all quads share one generation.
    // Should even an empty atlas not hold this one text, the glyphs that do not fit are left out.
    impl_->atlas.Clear();
    // The cached rectangles point into the pages just dropped and would otherwise be handed out as
    // if still filled. Layouts made earlier are stale too; the atlasGeneration stored in them
    // shows it.
    impl_->glyphs.clear();
    impl_->LayoutOnce(utf8, options, out, true);
}

TextLayout TextEngine::Layout(std::string_view utf8, const TextLayoutOptions& options) {
    TextLayout out;
    Layout(utf8, options, out);
    return out;
}

GlyphAtlas& TextEngine::atlas() {
    return impl_->atlas;
}
const GlyphAtlas& TextEngine::atlas() const {
    return impl_->atlas;
}

// The order matches the font number stored in the quads, so that number can index this list.
std::vector<FontInfo> TextEngine::FontChain(TextLanguage language) const {
    std::vector<FontInfo> out;
    for (int f : impl_->chains[static_cast<size_t>(language)])
        out.push_back(impl_->fonts[static_cast<size_t>(f)].info);
    return out;
}

}  // namespace platform
