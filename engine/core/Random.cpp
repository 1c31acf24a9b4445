/*
 * Draws its values from one generator state shared by all callers, so the order of calls decides
 * what each one gets, and InitState restarts a repeatable sequence. Floats scale a 32-bit draw,
 * and the shape functions redraw until a point fits.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine::Random {

namespace {
// xorshift128: small, fast, and the same sequence on every platform for a given seed.
struct State {
    uint32_t x, y, z, w;
};
State MakeState(uint32_t seed) {
    // Spread the seed so nearby seeds give unrelated sequences and no word is zero.
    State s{};
    uint32_t v = seed;
    auto mix = [&v]() {
        v = v * 1812433253u + 1u;
        uint32_t r = v;
        r ^= r >> 16;
        r *= 0x85EBCA6Bu;
        r ^= r >> 13;
        // The low bit keeps each word nonzero; an all-zero xorshift state would return zero for
        // ever.
        return r | 1u;
    };
    s.x = mix();
    s.y = mix();
    s.z = mix();
    s.w = mix();
    return s;
}
State state = MakeState(std::random_device{}());

uint32_t Next() {
    uint32_t t = state.x ^ (state.x << 11);
    state.x = state.y;
    state.y = state.z;
    state.z = state.w;
    state.w = state.w ^ (state.w >> 19) ^ t ^ (t >> 8);
    return state.w;
}
}  // namespace

void InitState(uint32_t seed) {
    state = MakeState(seed);
}

float value() {
    return static_cast<float>(static_cast<double>(Next()) / 4294967295.0);
}

int Range(int a, int b) {
    if (b <= a) return a;
    // Widened because b - a can overflow int: from -2000000000 to 2000000000 the span is
    // 4000000000.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(Next() % span));
}

float Range(float a, float b) {
    return a + (b - a) * value();
}

Vector2 insideUnitCircle() {
    while (true) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Redrawing the square's corners keeps the points evenly spread over the disc.
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 insideUnitSphere() {
    while (true) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 onUnitSphere() {
    while (true) {
        Vector3 p = insideUnitSphere();
        // Points close to the centre are redrawn, as they have no reliable direction to normalise.
        if (p.sqrMagnitude() > 1e-4f) return p.normalized();
    }
}

}  // namespace engine::Random
