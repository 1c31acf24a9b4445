#pragma once
// The road surfaces and lane markings, painted at run time. u runs across a road, v along it; the
// textures repeat along v.

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Texture2D;
}

namespace content {

class RoadTextures {
  public:
    // The player's road: light, with a solid line along each edge.
    static std::shared_ptr<engine::Texture2D> PlayerRoad(engine::Color asphalt, engine::Color line);
    // A side road: dark, with edge lines and a dashed centre line.
    static std::shared_ptr<engine::Texture2D> SideRoad(engine::Color asphalt, engine::Color line);
    // Dotted lane lines on a clear background.
    static std::shared_ptr<engine::Texture2D> DotRoad(engine::Color line);

    static constexpr int kSize = 64;
};

}  // namespace content
