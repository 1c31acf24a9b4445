#pragma once
// An interface text: a string laid out in its rectangle with the shared glyph atlas, aligned, wrapped at
// the rectangle's width, coloured, and optionally outlined (white text with a dark outline reads over
// the 3D scene). Layout is done again only when something it depends on changes. Alignment uses the
// engine's TextAnchor, as 3D texts do.

#include <string>

#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"
#include "platform/text/TextLayout.h"

namespace engine {

class Font;

class Text : public Graphic {
  public:
    Text();

    const std::string& text() const { return source_; }
    void SetText(std::string value);
    const Font* font() const { return font_; }
    void SetFont(const Font* font);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);

    bool outline = false;
    Color outlineColor{0.12f, 0.13f, 0.2f, 1.0f};
    float outlineWidth = 4.0f;  // canvas units

    // The size the text needs on one line per paragraph (canvas units).
    Vector2 preferredSize();
    // The lines as laid out in the current rectangle (canvas scale of the text's canvas).
    int lineCount();
    // The string as drawn (rich text without its tags).
    const std::string& displayedText() const { return plain_; }

    void Populate(UiMesh& mesh) override;

  protected:
    // Turns the source string into the string that is laid out; rich text strips its tags here.
    virtual void Parse(const std::string& source, std::string& plain);
    // The colour of the glyph that draws the character at this byte of the displayed string.
    virtual Color GlyphColor(uint32_t /*cluster*/) const { return color; }

  private:
    float CanvasScale() const;
    void EnsureLayout(float scale);

    std::string source_;
    std::string plain_;
    const Font* font_;
    float fontSize_ = 40.0f;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;

    platform::TextLayout layout_;
    bool dirty_ = true;
    float laidScale_ = 0, laidWidth_ = -1;
    const void* laidEngine_ = nullptr;
};

}  // namespace engine
