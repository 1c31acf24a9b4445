#pragma once
// Designer curves: keys with tangents, cubic Hermite between keys, end values held outside.

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);

    // An empty curve evaluates to 0.
    float Evaluate(float t) const;
    void AddKey(Keyframe k);
    const std::vector<Keyframe>& keys() const;
    int length() const { return static_cast<int>(keys().size()); }

  private:
    // Sorted by time, and shared by copies: curves are copied into every tween that plays one, so a copy
    // must not allocate. A change makes the curve its own list first.
    std::shared_ptr<const std::vector<Keyframe>> keys_;
};

struct GradientColorKey {
    Color color;
    float time = 0;
};
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
  public:
    enum class Mode { Blend, Fixed };
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    // Colour keys and alpha keys are blended separately and linearly (or stepped in Fixed mode).
    Color Evaluate(float t) const;
    Mode mode = Mode::Blend;
    const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }

  private:
    std::vector<GradientColorKey> colors_;
    std::vector<GradientAlphaKey> alphas_;
};

}  // namespace engine
