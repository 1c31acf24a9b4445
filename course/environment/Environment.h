#pragma once
// The look of the world: the materials, models and colours that floors, sides, scenery, traffic and the
// level gauge take, with the colour schema the levels cycle through. A data asset at "zandor/Environment".

#include <memory>
#include <string>

#include "course/environment/ColorSchema.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace Orvik {

class Environment {
  public:
    static constexpr const char* ResourcePath = "zandor/Environment";

    // Font families; the text engine finds them by name.
    std::string baseFont;
    std::string chinaFont;
    std::shared_ptr<ColorSchema> colorSchema;
    engine::Ref<engine::GameObject> playerModel, treeModel, trafficSignalModel, carModel, busModel,
        truckModel;
    engine::Color obstacleHeadLightColor = engine::Color::white();
    engine::Color obstacleBackLightColor = engine::Color::red();
    std::shared_ptr<engine::Material> playerRoadMat, sideRoadMat, groundColorMat, groundColorMat2,
        deepGroundMat, additionalLineMat, treeMat, grassMat;
    engine::Color levelGaugeColor = engine::Color::white();
    engine::Color levelGaugeTextColor = engine::Color::white();

    int ColorCount() const { return colorSchema ? colorSchema->MaxSchemaCount() : 0; }
    bool HasFont() const { return !baseFont.empty(); }
    // `chinaFont` for Simplified Chinese ("zh"), `baseFont` for every other language.
    const std::string& GetFont(const std::string& lang) const { return lang == "zh" ? chinaFont : baseFont; }

    engine::GameObject* PlayerModel() const { return playerModel.get(); }
    engine::GameObject* TreeModel() const { return treeModel.get(); }
    engine::GameObject* TrafficSignalModel() const { return trafficSignalModel.get(); }
    engine::GameObject* CarModel() const { return carModel.get(); }
    engine::GameObject* BusModel() const { return busModel.get(); }
    engine::GameObject* TruckModel() const { return truckModel.get(); }
};

}  // namespace Orvik
