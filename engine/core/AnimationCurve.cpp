/*
 * Evaluates keyed curves and colour gradients by finding the two keys around a time and mixing
 * them. Keys are put in time order when set, and the lookups depend on that order. A curve's list
 * is never edited once built, so copies can share it. A gradient owns its two lists and runs both
 * through one blending routine.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    keys_ = std::make_shared<const std::vector<Keyframe>>(std::move(keys));
}

const std::vector<Keyframe>& AnimationCurve::keys() const {
    static const std::vector<Keyframe> none;
    return keys_ ? *keys_ : none;
}

// With both tangents equal to the slope the cubic becomes a straight line: from (0, 0) to (2, 10)
// the slope is 5, and t = 1 gives 5.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, 0, slope}, {t1, v1, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve{{t0, v, 0, 0}, {t1, v, 0, 0}};
}

void AnimationCurve::AddKey(Keyframe k) {
    std::vector<Keyframe> next = keys();
    // A key at a time already in use goes after the existing ones.
    auto it =
        std::upper_bound(next.begin(), next.end(), k.time, [](float t, auto& key) { return t < key.time; });
    next.insert(it, k);
    keys_ = std::make_shared<const std::vector<Keyframe>>(std::move(next));
}

float AnimationCurve::Evaluate(float t) const {
    const std::vector<Keyframe>& keys = this->keys();
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The end checks put t between the first and last key, so there is a neighbour on each side.
    // Of several keys at t the last becomes k0, so duplicate times make a jump.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, auto& key) { return x < key.time; });
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    // An infinite tangent means a step: hold the left value.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    float s = (t - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are per unit of time; dt rescales them to s. With flat tangents from 0 to 10, s =
    // 0.25 gives 0.15625 * 10 = 1.5625.
    float m0 = k0.outTangent * dt, m1 = k1.inTangent * dt;
    return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * k1.value +
           (s3 - s2) * m1;
}

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    SetKeys(std::move(colors), std::move(alphas));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colors_ = std::move(colors);
    alphas_ = std::move(alphas);
    std::stable_sort(colors_.begin(), colors_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphas_.begin(), alphas_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

namespace {
template <class Key, class Get, class T>
T Blend(const std::vector<Key>& keys, float t, Gradient::Mode mode, Get get, T fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        // Fixed mode takes the key at or after t: with keys at 0, 0.5 and 1, t = 0.3 yields the
        // one at 0.5.
        if (mode == Gradient::Mode::Fixed) return get(keys[i]);
        float span = keys[i].time - keys[i - 1].time;
        float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
        return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
    }
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
    Color c = Blend(
        colors_, t, mode, [](const GradientColorKey& k) { return k.color; }, Color::white());
    float a = Blend(
        alphas_, t, mode, [](const GradientAlphaKey& k) { return k.alpha; }, 1.0f);
    // Alpha held in the colour keys is dropped.
    return {c.r, c.g, c.b, a};
}

}  // namespace engine
