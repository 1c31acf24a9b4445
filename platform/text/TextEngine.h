#pragma once
// Text shaping and layout: FreeType rasterises, HarfBuzz shapes, fontconfig finds the fonts. Each language
// has a chain of fonts (its own first, then the others) and every character takes the first font of the
// chain that has it. Glyphs land in one shared GlyphAtlas.
//
//   auto text = platform::TextEngine::Create(&error);      // null and a reason when no font is usable
//   platform::TextLayout layout;
//   text->Layout("Level 3\nPassed!", {.fontSize = 48, .align = platform::TextAlign::Center}, layout);
//   // draw layout.quads from text->atlas() pages
//
// Single-threaded. Layout reuses the vectors of `out`, so re-laying a text each frame does not allocate
// once the capacity is there; still, lay out only when the string or the options change.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"

namespace platform {

struct FontInfo {
    std::string family;
    std::string style;
    std::string path;
    int faceIndex = 0;  // inside a font collection (.ttc)
};

class TextEngine {
  public:
    // Finds the game's fonts: a bold Latin face (Noto Sans Bold, else DejaVu Sans Bold) and the Noto Sans
    // CJK faces for Japanese and Simplified Chinese. Fonts that are missing are left out of the chains
    // with a note in `warnings`; with no usable font at all the answer is null and `error` says why.
    static std::unique_ptr<TextEngine> Create(std::string* error = nullptr,
                                              std::vector<std::string>* warnings = nullptr);
    // Uses exactly these font files for every language, in this order (tests, tools).
    static std::unique_ptr<TextEngine> CreateWithFonts(const std::vector<FontInfo>& fonts,
                                                       std::string* error = nullptr);
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    void Layout(std::string_view utf8, const TextLayoutOptions& options, TextLayout& out);
    TextLayout Layout(std::string_view utf8, const TextLayoutOptions& options);

    GlyphAtlas& atlas();
    const GlyphAtlas& atlas() const;

    // The fonts a language tries, in order.
    std::vector<FontInfo> FontChain(TextLanguage language) const;

    struct Impl;

  private:
    explicit TextEngine(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
