/*
 * Lays a string out through the shared text engine and emits one textured quad per glyph. Setters
 * only record a change and set dirty_; the layout is redone lazily by EnsureLayout, which Populate
 * and lineCount call first. The cached layout is in screen pixels, while everything handed to the
 * mesh is divided by the scale back into canvas units. Subclasses hook in at two points: Parse
 * when the string is set, and GlyphColor when it is drawn.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "platform/text/TextEngine.h"

namespace engine {

Text::Text() : font_(Font::Default()) {}

void Text::SetText(std::string value) {
    if (value == source_) return;
    source_ = std::move(value);
    // plain_ is refreshed here and not in EnsureLayout, so displayedText is right before any
    // layout has happened.
    Parse(source_, plain_);
    dirty_ = true;
}

void Text::Parse(const std::string& source, std::string& plain) {
    plain = source;
}

void Text::SetFont(const Font* font) {
    // A null font is ignored, so the present one stays in use.
    if (!font || font == font_) return;
    font_ = font;
    dirty_ = true;
}

void Text::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    dirty_ = true;
}

void Text::SetAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    dirty_ = true;
}

void Text::SetWrap(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    dirty_ = true;
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    dirty_ = true;
}

float Text::CanvasScale() const {
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

namespace {
platform::TextAlign Horizontal(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return platform::TextAlign::Left;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return platform::TextAlign::Right;
        default:
            return platform::TextAlign::Center;
    }
}
int Row(TextAnchor a) {
    // Relies on the anchors being numbered row by row from zero, three to a row: value 4 gives 1,
    // the middle row.
    return static_cast<int>(a) / 3;  // 0 upper, 1 middle, 2 lower
}
}  // namespace

// Laid out at the screen's pixel size, so glyphs are rasterised as sharp as they are shown; the quads
// are scaled back into canvas units when drawn.
void Text::EnsureLayout(float scale) {
    platform::TextEngine* engine = Font::Engine();
    const RectTransform* r = rectTransform();
    const float width = r ? r->rect().width : 0.0f;
    if (!engine) {
        layout_.Clear();
        return;
    }
    // The layout depends on more than the setters see: the scale, the rectangle's width, the
    // engine and the atlas generation are compared too. Quads hold atlas pages and coordinates, so
    // a layout from an older generation would point at the wrong glyphs. A new input to the layout
    // needs either dirty_ in its setter or a comparison here.
    if (!dirty_ && scale == laidScale_ && width == laidWidth_ && engine == laidEngine_ &&
        layout_.atlasGeneration == engine->atlas().generation())
        return;
    platform::TextLayoutOptions options;
    options.fontSize = fontSize_ * scale;
    options.align = Horizontal(alignment_);
    // In pixels like the font size: 300 canvas units at scale 2 wrap at 600.
    options.width = std::max(0.0f, width * scale);
    options.wrap = wrap_;
    options.lineSpacing = lineSpacing_;
    options.language = font_->language();
    engine->Layout(plain_, options, layout_);
    dirty_ = false;
    laidScale_ = scale;
    laidWidth_ = width;
    laidEngine_ = engine;
}

Vector2 Text::preferredSize() {
    platform::TextEngine* engine = Font::Engine();
    if (!engine || plain_.empty()) return {0, 0};
    const float scale = CanvasScale();
    platform::TextLayoutOptions options;
    options.fontSize = fontSize_ * scale;
    options.lineSpacing = lineSpacing_;
    options.language = font_->language();
    // Measured into a local result, without the rectangle's width or the wrap setting, so the
    // cached layout_ stays valid for drawing.
    const platform::TextLayout measured = engine->Layout(plain_, options);
    return {measured.width / scale, measured.height / scale};
}

int Text::lineCount() {
    EnsureLayout(CanvasScale());
    return static_cast<int>(layout_.lines.size());
}

void Text::Populate(UiMesh& mesh) {
    if (plain_.empty()) return;
    const float scale = mesh.canvasScale() > 0 ? mesh.canvasScale() : 1.0f;
    EnsureLayout(scale);
    if (layout_.quads.empty()) return;
    const Rect r = rectTransform()->rect();
    const float blockHeight = layout_.height / scale;
    // The top edge of the text block. For a rectangle from 0 to 100 and a block 40 high it is 100
    // for upper, 50 + 20 = 70 for middle and 40 for lower. Horizontal alignment is already in the
    // quads' x, as the layout was given the width.
    float top = r.yMax();
    if (Row(alignment_) == 1) top = r.center().y + blockHeight * 0.5f;
    if (Row(alignment_) == 2) top = r.yMin() + blockHeight;
    const float left = r.xMin();
    auto place = [&](const platform::GlyphQuad& q, Vector2 offset) {
        // Layout y runs down from the block's top, so the larger y1 becomes the rectangle's lower
        // edge.
        return Rect{left + q.x0 / scale + offset.x, top - q.y1 / scale + offset.y, (q.x1 - q.x0) / scale,
                    (q.y1 - q.y0) / scale};
    };
    // Glyph rows run downwards on the atlas page: v0 belongs to the glyph's top edge.
    auto uvOf = [](const platform::GlyphQuad& q) { return Rect{q.u0, q.v1, q.u1 - q.u0, q.v0 - q.v1}; };
    // The outline is the whole text drawn eight times, shifted around a circle. All copies come
    // before the fill, so no glyph's outline covers its neighbour's face.
    if (outline && outlineWidth > 0) {
        static const Vector2 kRing[8] = {{1, 0},
                                         {-1, 0},
                                         {0, 1},
                                         {0, -1},
                                         {0.7071f, 0.7071f},
                                         {-0.7071f, 0.7071f},
                                         {0.7071f, -0.7071f},
                                         {-0.7071f, -0.7071f}};
        Color oc = outlineColor;
        // Keeps the outline fading together with the text.
        oc.a *= color.a;
        for (const Vector2& dir : kRing)
            for (const platform::GlyphQuad& q : layout_.quads) {
                mesh.Use({nullptr, q.page});
                mesh.Quad(place(q, dir * outlineWidth), uvOf(q), oc);
            }
    }
    for (const platform::GlyphQuad& q : layout_.quads) {
        // Glyphs of one text may lie on different atlas pages, so the page is chosen for each
        // quad.
        mesh.Use({nullptr, q.page});
        mesh.Quad(place(q, {0, 0}), uvOf(q), GlyphColor(q.cluster));
    }
}

}  // namespace engine
