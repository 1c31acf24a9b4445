#pragma once
// The colour schemas a level can wear: ground stripes, sky and fog, trees, grass and the road textures.

#include <memory>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"

namespace engine {
class Texture2D;
}

namespace Orvik {

class ColorSchema {
  public:
    struct ColorInfo {
        engine::Gradient background;  // its first two colour keys colour the ground stripes
        engine::Color fogColor;
        engine::Color treeColor;
        engine::Color grassColor;
        std::shared_ptr<engine::Texture2D> myRoadTexture;   // the player's road
        std::shared_ptr<engine::Texture2D> roadTexture;     // side roads
        std::shared_ptr<engine::Texture2D> dotRoadTexture;  // dotted lane lines
    };

    std::vector<ColorInfo> colorList;

    int MaxSchemaCount() const { return static_cast<int>(colorList.size()); }
};

}  // namespace Orvik
