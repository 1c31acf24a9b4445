#pragma once
// Holds the world's look and makes, for the current level, fresh copies of the materials that floors,
// sides and scenery use, coloured by the level's colour entry.

#include <memory>

#include "course/environment/Environment.h"
#include "framework/core/SingletonBehaviour.h"

namespace Orvik {

class EnvironmentManager : public SingletonBehaviour<EnvironmentManager> {
  public:
    using MaterialPtr = std::shared_ptr<engine::Material>;

    EnvironmentManager() = default;
    EnvironmentManager(const EnvironmentManager& other)
        : SingletonBehaviour<EnvironmentManager>(other), myEnvironment(other.myEnvironment) {}

    // Copies and colours the materials for the current level; objects placed earlier keep their copies.
    void Refresh();

    Environment* MyEnvironment() const { return myEnvironment; }
    // The entry of the current level (level mod the number of entries); none without a colour schema.
    const ColorSchema::ColorInfo* CurrentColorInfo() const;
    // The entry a level wears; none without a colour schema.
    const ColorSchema::ColorInfo* ColorInfoOf(int level) const;
    engine::Color CurrentColor() const;
    engine::Gradient CurrentFloorColor() const;
    std::shared_ptr<engine::Texture2D> MyRoadTexture() const;
    std::shared_ptr<engine::Texture2D> RoadTexture() const;
    std::shared_ptr<engine::Texture2D> DotRoadTexture() const;
    engine::Color TreeColor() const;
    engine::Color GrassColor() const;

    const MaterialPtr& GroundColorMat() const { return groundColorMat; }
    const MaterialPtr& GroundColorMat2() const { return groundColorMat2; }
    const MaterialPtr& PlayerRoadMat() const { return playerRoadMat; }
    const MaterialPtr& SideRoadMat() const { return sideRoadMat; }
    const MaterialPtr& AdditionalLineMat() const { return additionalLineMat; }
    const MaterialPtr& DeepGroundMat() const { return deepGroundMat; }
    const MaterialPtr& TreeMat() const { return treeMat; }
    const MaterialPtr& GrassMat() const { return grassMat; }

    // Editor value, borrowed; loaded from "zandor/Environment" when the scene sets none.
    Environment* myEnvironment = nullptr;

  protected:
    void Awake() override;

  private:
    int Level() const;

    MaterialPtr groundColorMat, groundColorMat2, playerRoadMat, sideRoadMat, additionalLineMat, deepGroundMat,
        treeMat, grassMat;
};

}  // namespace Orvik
