#pragma once
// A light: the sun (directional) or a cone (spot, the headlight) or all around (point). The render
// system uses the brightest directional light and the spot and point lights nearest each camera.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Spot, Directional, Point };

class Light final : public Behaviour {
  public:
    Light();
    Light(const Light& other);
    ~Light() override;

    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;      // spot and point
    float spotAngle = 30.0f;  // full cone angle in degrees

    // Every live light.
    static const std::vector<Light*>& All();

  private:
    void Register();
    int registryIndex_ = -1;
};

}  // namespace engine
