/*
 * Paints the road textures texel by texel. Each public method passes Paint a small function from
 * position and two colours to a colour; Paint runs it over the square and applies the result.
 * Shapes are given as fractions of the texture, not in texels.
 */
#include "content/course/RoadTextures.h"

#include <cmath>

#include "engine/render/Texture2D.h"

namespace content {

using engine::Color;
using engine::Texture2D;

namespace {
constexpr int N = RoadTextures::kSize;

float U(int x) {
    // The texel's centre: 0 gives about 0.008 and 63 about 0.992, so patterns come out
    // symmetrical.
    return (static_cast<float>(x) + 0.5f) / N;
}

// `pixel` is a plain function pointer, so the lambdas cannot capture and receive both colours as
// arguments.
std::shared_ptr<Texture2D> Paint(const char* name, Color (*pixel)(float u, float v, Color a, Color l),
                                 Color a, Color l) {
    auto t = std::make_shared<Texture2D>(N, N);
    t->SetName(name);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) t->SetPixel(x, y, pixel(U(x), U(y), a, l));
    t->Apply();
    return t;
}

bool EdgeLine(float u) {
    // At 64 texels these are columns 3 to 6 and 57 to 60.
    return (u > 0.05f && u < 0.11f) || (u > 0.89f && u < 0.95f);
}
}  // namespace

std::shared_ptr<Texture2D> RoadTextures::PlayerRoad(Color asphalt, Color line) {
    return Paint(
        "PlayerRoad", [](float u, float, Color a, Color l) { return EdgeLine(u) ? l : a; }, asphalt, line);
}

std::shared_ptr<Texture2D> RoadTextures::SideRoad(Color asphalt, Color line) {
    return Paint(
        "SideRoad",
        [](float u, float v, Color a, Color l) {
            // The dash fills the middle half of v, so repeats show dashes and gaps of equal
            // length.
            const bool centre = std::fabs(u - 0.5f) < 0.03f && v > 0.25f && v < 0.75f;
            return EdgeLine(u) || centre ? l : a;
        },
        asphalt, line);
}

std::shared_ptr<Texture2D> RoadTextures::DotRoad(Color line) {
    return Paint(
        "DotRoad",
        [](float u, float v, Color, Color l) {
            const float du = u - 0.5f, dv = v - 0.5f;
            Color c = l;
            // A disc of radius 0.3. Outside it only alpha drops to 0; keeping the line's colour
            // avoids a dark rim when the texture is filtered.
            c.a = du * du + dv * dv < 0.09f ? l.a : 0.0f;
            return c;
        },
        Color::clear(), line);
}

}  // namespace content
