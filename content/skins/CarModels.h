#pragma once
// The low-poly car models the player's car can wear, one builder per kind ("DefaultCar", "Bus", ...),
// each painted in a body and a trim colour. Every model is about 1 wide, noses along +z, stands on y = 0
// and carries its mesh on a child "Body", so the root can hold the skin component.

#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace content {

struct CarPaint {
    engine::Color body;
    engine::Color trim;
};

// What a catalogue entry sets on the model's skin component.
struct CarSkinValues {
    float traceTrailWidth = 0.1f;
    float distanceOfTire = 0.4f;
    bool isShowTailLump = true;
    engine::Vector3 tailLumpPos{0, 0.38f, -0.92f};
    engine::Gradient themaColor;
};

class CarModels {
  public:
    // Every kind there is a builder for, in a fixed order.
    static std::vector<std::string> Kinds();
    static bool HasKind(const std::string& kind);
    // A template of that kind in that paint with its skin component; none for an unknown kind.
    static engine::GameObject* BuildTemplate(const std::string& templateName, const std::string& kind,
                                             const CarPaint& paint, const CarSkinValues& values);
};

}  // namespace content
