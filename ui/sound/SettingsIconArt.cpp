/*
 * Draws each icon from a distance function that is negative inside the shape and positive outside.
 * Paint evaluates the function at every pixel centre of a 128 by 128 grid and turns the result
 * into alpha. Shapes are joined with std::min and intersected with std::max, so new parts can be
 * added the same way. Each public method keeps its sprite in a local static, so painting happens
 * on the first call only.
 */
#include "ui/sound/SettingsIconArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace Orvik {
namespace {

using engine::Vector2;

constexpr int kSize = 128;
constexpr float kPi = 3.14159265f;

// Signed distances in pixels; a shape covers a pixel by a one-pixel soft edge.
float Cover(float distance) {
    // A distance of 0 gives half cover, -0.5 or less gives full cover and 0.5 or more gives none.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Projects p onto the line and clamps t to the two ends, which makes the ends round. The points a
// and b must differ, as the squared length is a divisor.
float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
    const Vector2 ab{b.x - a.x, b.y - a.y};
    const Vector2 ap{p.x - a.x, p.y - a.y};
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    return std::hypot(ap.x - ab.x * t, ap.y - ab.y * t) - halfWidth;
}

// `half` already includes the rounding: the box is shrunk by the radius and the distance then
// grown by it, so the radius must not exceed the smaller half. The hypot term measures outside the
// shrunken box, the min term inside it.
float Box(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    const float qx = std::fabs(p.x - centre.x) - (half.x - radius);
    const float qy = std::fabs(p.y - centre.y) - (half.y - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// An arc of a ring about `centre`, opening to the right by `halfAngle` radians.
float Arc(Vector2 p, Vector2 centre, float radius, float halfWidth, float halfAngle) {
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    // Outside the angle the distance is so large that std::min always prefers another shape.
    if (std::fabs(std::atan2(dy, dx)) > halfAngle) return 1e6f;
    return std::fabs(std::hypot(dx, dy) - radius) - halfWidth;
}

std::shared_ptr<engine::Sprite> Paint(const std::function<float(Vector2)>& distance, const char* name) {
    auto texture = std::make_shared<engine::Texture2D>(kSize, kSize);
    std::vector<uint8_t> rgba(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float a = Cover(distance({x + 0.5f, y + 0.5f}));
            uint8_t* px = &rgba[(static_cast<size_t>(y) * kSize + x) * 4];
            // White even where alpha is 0, so blending between neighbouring texels brings no dark
            // fringe to the edge.
            px[0] = px[1] = px[2] = 255;
            // Adding 0.5 rounds to nearest: a cover of 0.5 becomes 128, not 127.
            px[3] = static_cast<uint8_t>(a * 255 + 0.5f);
        }
    texture->SetPixels32(rgba.data(), rgba.size());
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->Apply();
    texture->SetName(name);
    return engine::Sprite::Create(std::move(texture), 100.0f);
}

float Speaker(Vector2 p) {
    const float body = Box(p, {38, 64}, {10, 14}, 3);
    // The cone widens from the body to its mouth.
    const float t = std::clamp((p.x - 46) / 26, 0.0f, 1.0f);
    // Half the height goes from 14 at x = 46 to 36 at x = 72; at x = 59, t is 0.5 and it is 25.
    const float halfHeight = 14 + 22 * t;
    const float cone = std::max({46 - p.x, p.x - 72, std::fabs(p.y - 64) - halfHeight});
    return std::min(body, cone);
}

float Phone(Vector2 p) {
    const float outline = std::fabs(Box(p, {64, 64}, {20, 34}, 7)) - 4;
    const float button = Box(p, {64, 40}, {5, 2.5f}, 2.5f);
    return std::min(outline, button);
}

}  // namespace

std::shared_ptr<engine::Sprite> SettingsIconArt::Gear() {
    static const auto sprite = Paint(
        [](Vector2 p) {
            const float dx = p.x - 64, dy = p.y - 64;
            const float r = std::hypot(dx, dy);
            // Eight teeth: the rim grows outwards where the angle falls on a tooth.
            const float sector = std::fmod(std::atan2(dy, dx) + 2 * kPi, kPi / 4) - kPi / 8;
            // `sector` is the angle from the middle of a 45 degree slice; adding a full turn first
            // keeps fmod's input positive. A tooth spans 0.36 radians, about 21 degrees of each
            // slice.
            const float toothHalf = 0.18f;
            const float outer = std::fabs(sector) < toothHalf ? 54.0f : 42.0f;
            // Keeps what is inside the rim and outside a hole of radius 17.
            const float ring = std::max(r - outer, 17 - r);
            return ring;
        },
        "GearIcon");
    return sprite;
}

std::shared_ptr<engine::Sprite> SettingsIconArt::SoundOn() {
    static const auto sprite = Paint(
        [](Vector2 p) {
            // Both waves centre on the cone's mouth and cover radii 12 to 20 and 28 to 36.
            const float waves = std::min(Arc(p, {72, 64}, 16, 4, 0.8f), Arc(p, {72, 64}, 32, 4, 0.8f));
            return std::min(Speaker(p), waves);
        },
        "SoundOnIcon");
    return sprite;
}

std::shared_ptr<engine::Sprite> SettingsIconArt::SoundOff() {
    static const auto sprite = Paint(
        [](Vector2 p) {
            const float cross =
                std::min(Segment(p, {86, 50}, {110, 78}, 4.5f), Segment(p, {86, 78}, {110, 50}, 4.5f));
            return std::min(Speaker(p), cross);
        },
        "SoundOffIcon");
    return sprite;
}

std::shared_ptr<engine::Sprite> SettingsIconArt::VibrationOn() {
    static const auto sprite = Paint(
        [](Vector2 p) {
            float shakes = 1e6f;
            for (float side : {-1.0f, 1.0f}) {
                // Two bars a side, mirrored about x = 64: the inner pair at 32 and 96, the shorter
                // outer pair at 20 and 108.
                shakes = std::min(shakes, Segment(p, {64 + side * 32, 48}, {64 + side * 32, 80}, 3.5f));
                shakes = std::min(shakes, Segment(p, {64 + side * 44, 54}, {64 + side * 44, 74}, 3.5f));
            }
            return std::min(Phone(p), shakes);
        },
        "VibrationOnIcon");
    return sprite;
}

std::shared_ptr<engine::Sprite> SettingsIconArt::VibrationOff() {
    static const auto sprite = Paint(
        [](Vector2 p) {
            return std::min(Phone(p), Segment(p, {30, 26}, {98, 102}, 4.5f));
        },
        "VibrationOffIcon");
    return sprite;
}

}  // namespace Orvik
