/*
 * Draws pictures pixel by pixel from signed distances: negative inside a shape, zero on its edge,
 * positive outside. Each picture method gives Paint a function from a pixel centre to a colour,
 * which measures with RoundedBox or Disc, turns distance into alpha with Cover and, where there
 * are layers, stacks them with Over; Made wraps the texture as a sprite. A function-local static
 * holds the result, so the first call paints and later ones share it. Y grows upward.
 */
#include "content/ui/UiArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/Texture2D.h"

namespace content {

using engine::Color;
using engine::Vector2;

namespace {

// Coverage of a shape from its signed distance in pixels: a one-pixel soft edge.
float Cover(float distance) {
    // Full from half a pixel inside, half on the edge itself, none from half a pixel outside.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// The radius must not exceed either half size. When all are equal, as in Pill, the box shrinks to
// a disc: a point 40 right of the centre with radius 31 gives 40 - 31 = 9.
float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    const float qx = std::fabs(p.x - centre.x) - (half.x - radius);
    const float qy = std::fabs(p.y - centre.y) - (half.y - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Disc(Vector2 p, Vector2 centre, float radius) {
    return std::hypot(p.x - centre.x, p.y - centre.y) - radius;
}

// Straight-alpha "over".
Color Over(Color top, Color under) {
    // Two half opaque layers give 0.5 + 0.5 * 0.5 = 0.75. Where both are clear, the early return
    // avoids dividing by zero.
    const float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return Color::clear();
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

std::shared_ptr<engine::Texture2D> Paint(int size, const std::function<Color(Vector2)>& at,
                                         const char* name) {
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Color c = at({x + 0.5f, y + 0.5f});
            uint8_t* px = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            // The cast cuts off decimals, so the added 0.5 rounds to the nearest step: 0.5 becomes
            // 128.
            px[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
            px[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
            px[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
            px[3] = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255 + 0.5f);
        }
    texture->SetPixels32(rgba.data(), rgba.size());
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->Apply();
    texture->SetName(name);
    return texture;
}

std::shared_ptr<engine::Sprite> Made(std::shared_ptr<engine::Texture2D> texture) {
    return engine::Sprite::Create(std::move(texture), 100.0f);
}

constexpr int kPanelSize = 128;
constexpr float kPanelRadius = 30;
constexpr float kShadowDrop = 7;
constexpr float kShadowSoftness = 9;

}  // namespace

std::shared_ptr<engine::Sprite> UiArt::RoundedPanel() {
    static const std::shared_ptr<engine::Sprite> sprite = Made(Paint(
        kPanelSize,
        [](Vector2 p) {
            // The body spans 14 to 114 across and 18 to 118 up. Raising it by 4 leaves room below
            // for the shadow, whose edge is at 11 and which fades out at 2, still inside the
            // picture.
            const Vector2 centre{kPanelSize * 0.5f, kPanelSize * 0.5f + 4};
            const Vector2 half{kPanelSize * 0.5f - 14, kPanelSize * 0.5f - 14};
            const float body = RoundedBox(p, centre, half, kPanelRadius);
            const float shadowDistance =
                RoundedBox(p, {centre.x, centre.y - kShadowDrop}, half, kPanelRadius);
            // Falls from 1 at 9 pixels inside to 0 at 9 outside. Squaring thins the outer part: on
            // the edge the alpha is 0.35 * 0.25, about 0.09.
            const float s = std::clamp(0.5f - shadowDistance / (2 * kShadowSoftness), 0.0f, 1.0f);
            const Color shadow{0.05f, 0.08f, 0.2f, 0.35f * s * s};
            return Over({1, 1, 1, Cover(body)}, shadow);
        },
        "ui rounded panel"));
    return sprite;
}

engine::Vector4 UiArt::PanelBorder() {
    // Must cover the rounded corners, or slicing would stretch them. The body's lower ones end at
    // 18 + 30 = 48 pixels, so check this when changing the radius or the offsets.
    return {50, 50, 50, 50};
}

std::shared_ptr<engine::Sprite> UiArt::Pill() {
    static const std::shared_ptr<engine::Sprite> sprite = Made(Paint(
        64,
        [](Vector2 p) {
            return Color{1, 1, 1, Cover(RoundedBox(p, {32, 32}, {31, 31}, 31))};
        },
        "ui pill"));
    return sprite;
}

engine::Vector4 UiArt::PillBorder() {
    return {32, 32, 32, 32};
}

float UiArt::PillUnitsFor(float height) {
    // At height 104 this is about 0.615, which turns the 32 pixel border into 52 units, half the
    // height.
    return height > 0 ? 64.0f / height : 1.0f;
}

std::shared_ptr<engine::Sprite> UiArt::Circle() {
    static const std::shared_ptr<engine::Sprite> sprite = Made(Paint(
        128,
        [](Vector2 p) {
            return Color{1, 1, 1, Cover(Disc(p, {64, 64}, 62))};
        },
        "ui circle"));
    return sprite;
}

std::shared_ptr<engine::Sprite> UiArt::Ring() {
    static const std::shared_ptr<engine::Sprite> sprite = Made(Paint(
        128,
        [](Vector2 p) {
            // A band 5.5 to either side of radius 56.5, so the ring runs from 51 to 62.
            const float d = std::fabs(Disc(p, {64, 64}, 62 - 5.5f)) - 5.5f;
            return Color{1, 1, 1, Cover(d)};
        },
        "ui ring"));
    return sprite;
}

std::shared_ptr<engine::Sprite> UiArt::Coin() {
    static const std::shared_ptr<engine::Sprite> sprite = Made(Paint(
        128,
        [](Vector2 p) {
            const Vector2 c{64, 64};
            const Color rim = Color::Hex(0xE39A12), face = Color::Hex(0xFFC93C), mark = Color::Hex(0xF0A81E);
            Color out = Color::clear();
            // Painted from the back to the front: the face leaves an 11 pixel rim showing.
            out = Over({rim.r, rim.g, rim.b, Cover(Disc(p, c, 61))}, out);
            out = Over({face.r, face.g, face.b, Cover(Disc(p, c, 50))}, out);
            // The coin's slot mark and a highlight, so it reads as a coin at a glance.
            const float slot = RoundedBox(p, c, {9, 26}, 9);
            out = Over({mark.r, mark.g, mark.b, Cover(slot)}, out);
            const float shine = std::fabs(Disc(p, c, 40)) - 3.5f;
            // Keeps only the upper left quarter of the highlight ring, stopping 6 pixels short of
            // the centre lines.
            const bool upperLeft = p.x < c.x - 6 && p.y > c.y + 6;
            out = Over({1, 1, 1, upperLeft ? 0.55f * Cover(shine) : 0.0f}, out);
            return out;
        },
        "ui coin"));
    return sprite;
}

std::shared_ptr<engine::Sprite> UiArt::Tap() {
    static const std::shared_ptr<engine::Sprite> sprite = Made(Paint(
        128,
        [](Vector2 p) {
            const Vector2 c{64, 64};
            Color out = Color::clear();
            // The ripple covers radius 48 to 56, leaving a clear gap around the disc of 30.
            const float ripple = std::fabs(Disc(p, c, 52)) - 4;
            out = Over({1, 1, 1, 0.6f * Cover(ripple)}, out);
            out = Over({1, 1, 1, Cover(Disc(p, c, 30))}, out);
            return out;
        },
        "ui tap"));
    return sprite;
}

}  // namespace content
