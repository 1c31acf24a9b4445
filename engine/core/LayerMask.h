#pragma once
// Named layers 0..31 and bit masks of them.

#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

struct LayerMask {
    uint32_t value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t v) : value(v) {}
    constexpr operator uint32_t() const { return value; }

    static constexpr uint32_t Everything = 0xFFFFFFFFu;
    // The engine's built-in layers; the game names the others (8 and up) with SetLayerName.
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int UI = 5;

    // -1 for a name no layer has.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, const std::string& name);
    // Unknown names are skipped.
    static uint32_t GetMask(std::initializer_list<const char*> names);
    static bool Contains(uint32_t mask, int layer) {
        return layer >= 0 && layer < 32 && (mask >> layer) & 1u;
    }
};

}  // namespace engine
