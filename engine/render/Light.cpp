/*
 * Keeps one shared list of the constructed lights, whether enabled or not; each light remembers
 * its index there, so leaving needs no search.
 */
#include "engine/render/Light.h"

namespace engine {
namespace {
std::vector<Light*>& Registry() {
    static std::vector<Light*> registry;
    return registry;
}
}  // namespace

Light::Light() {
    Register();
}

Light::Light(const Light& other)
    : Behaviour(other),
      type(other.type),
      color(other.color),
      intensity(other.intensity),
      range(other.range),
      spotAngle(other.spotAngle) {
    Register();
}

void Light::Register() {
    registryIndex_ = static_cast<int>(Registry().size());
    Registry().push_back(this);
}

Light::~Light() {
    auto& r = Registry();
    if (registryIndex_ >= 0 && registryIndex_ < static_cast<int>(r.size()) && r[registryIndex_] == this) {
        // The last light fills the gap and takes over its index, so order is not kept: removing
        // index 0 of three moves light 2 to 0.
        r[registryIndex_] = r.back();
        r[registryIndex_]->registryIndex_ = registryIndex_;
        r.pop_back();
    }
}

const std::vector<Light*>& Light::All() {
    return Registry();
}

}  // namespace engine
