/*
 * Lays text out in pixels at a raster size, caches the result, and places its glyph quads in the
 * object's plane. Size, bounds and geometry all go through Refresh, so whichever is asked first
 * does the layout and the others reuse it. PixelScale turns pixels into local units only at the
 * point of use.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "platform/text/TextEngine.h"

namespace engine {
namespace {
constexpr int kDefaultFontSize = 13;
// Small sizes are rasterised bigger and scaled down, so world text stays crisp up close.
constexpr int kMinRasterSize = 48;
constexpr int kMaxRasterSize = 128;

int EffectiveSize(int fontSize) {
    return fontSize > 0 ? fontSize : kDefaultFontSize;
}
// Sizes 0 (taken as 13) and 30 both give 48, 60 stays 60, and 200 stops at 128.
int RasterSize(int fontSize) {
    return std::clamp(EffectiveSize(fontSize), kMinRasterSize, kMaxRasterSize);
}
}  // namespace

// The cached layout is left out, so laid_ starts false and the copy lays out its own text on first
// use.
TextMesh::TextMesh(const TextMesh& other)
    : DynamicRenderer(other),
      fontSize(other.fontSize),
      characterSize(other.characterSize),
      lineSpacing(other.lineSpacing),
      anchor(other.anchor),
      alignment(other.alignment),
      color(other.color),
      language(other.language),
      text_(other.text_) {}

// Dividing by the raster size undoes the enlargement: size 13 with characterSize 1 gives 0.1 * 13
// / 48, about 0.027 units a pixel, so 48 pixels make 1.3 units.
float TextMesh::PixelScale() const {
    return characterSize / 10.0f * static_cast<float>(EffectiveSize(fontSize)) /
           static_cast<float>(RasterSize(fontSize));
}

bool TextMesh::Refresh() const {
    RenderSystem* rs = RenderSystem::Current();
    platform::TextEngine* engine = rs ? rs->textEngine() : nullptr;
    if (!engine) return false;
    const int raster = RasterSize(fontSize);
    // The raster size is compared, not fontSize, so going from 13 to 30 changes only the scale. A
    // new atlas generation forces a layout because the quads hold atlas coordinates. Colour,
    // anchor and characterSize are applied afterwards, so they are not compared.
    if (laid_ && laidText_ == text_ && laidSize_ == raster && laidSpacing_ == lineSpacing &&
        laidAlignment_ == alignment && laidLanguage_ == language &&
        layout_.atlasGeneration == engine->atlas().generation())
        return true;
    platform::TextLayoutOptions options;
    options.fontSize = static_cast<float>(raster);
    options.align = alignment == TextAlignment::Center  ? platform::TextAlign::Center
                    : alignment == TextAlignment::Right ? platform::TextAlign::Right
                                                        : platform::TextAlign::Left;
    options.lineSpacing = lineSpacing;
    options.language = language;
    options.wrap = false;
    engine->Layout(text_, options, layout_);
    laidText_ = text_;
    laidSize_ = raster;
    laidSpacing_ = lineSpacing;
    laidAlignment_ = alignment;
    laidLanguage_ = language;
    laid_ = true;
    return true;
}

Vector2 TextMesh::LocalSize() const {
    if (!Refresh()) return {0, 0};
    return Vector2(layout_.width, layout_.height) * PixelScale();
}

bool TextMesh::GetWorldBounds(Bounds& out) const {
    if (text_.empty() || !Refresh() || layout_.quads.empty()) return false;
    const float s = PixelScale();
    // A block 4 wide covers x 0 to 4 with a left anchor and -4 to 0 with a right one; a box 8 wide
    // about the origin holds both.
    const float w = layout_.width * s, h = layout_.height * s;
    // The anchor decides where the block sits around the origin; the box allows for any of them.
    Bounds local(Vector3::zero(), Vector3(w * 2, h * 2, 0.01f));
    out = TransformBounds(transform()->localToWorldMatrix(), local);
    return true;
}

void TextMesh::BuildGeometry(const CameraFacing&, DynamicGeometry& out) const {
    if (text_.empty() || !Refresh() || layout_.quads.empty()) return;
    const float s = PixelScale();
    // The enum is read as rows of three, so its order matters: MiddleRight is 5, giving column 2
    // and row 1.
    const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    // Block coordinates: x right from the left edge, y down from the top; the anchor point goes to the
    // origin.
    const float ax = layout_.width * (column == 0 ? 0.0f : column == 1 ? 0.5f : 1.0f);
    const float ay = layout_.height * (row == 0 ? 0.0f : row == 1 ? 0.5f : 1.0f);
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const uint32_t packed = DynamicGeometry::Pack(color);
    // Block y grows downwards but local y grows upwards, hence ay - y.
    auto at = [&](float x, float y) { return m.MultiplyPoint3x4({(x - ax) * s, (ay - y) * s, 0}); };
    int firstPage = layout_.quads.front().page, lastPage = firstPage;
    for (const auto& q : layout_.quads) {
        firstPage = std::min(firstPage, q.page);
        lastPage = std::max(lastPage, q.page);
    }
    for (int page = firstPage; page <= lastPage; ++page) {
        // A batch takes a single glyph page, so quads are grouped by page. Its tint is white
        // because the text colour is already in the vertices.
        out.Begin(sharedMaterial().get(), nullptr, Color::white(), page, &propertyBlock());
        for (const auto& q : layout_.quads) {
            if (q.page != page) continue;
            // Quad corners: bottom-left is (x0, y1) in block space; v grows downwards in the atlas.
            out.AddQuad(at(q.x0, q.y1), at(q.x0, q.y0), at(q.x1, q.y0), at(q.x1, q.y1), {q.u0, q.v1},
                        {q.u1, q.v0}, packed);
        }
        out.End();
    }
}

}  // namespace engine
