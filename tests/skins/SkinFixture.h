#pragma once
// A data folder and a runtime of their own, and a small catalogue read from JSON the way the game reads
// its own: skins with the models of the game's builders.

#include <memory>
#include <string>
#include <vector>

#include "content/skins/SkinCatalogue.h"
#include "engine/core/GameObject.h"
#include "services/storage/IOUtility.h"
#include "skins/SkinDataManager.h"
#include "tests/progress/ProgressFixture.h"

namespace testing_support {

class SkinTest : public ProgressTest {
  protected:
    using Prefs = HyperCasual::IOUtility::PlayerPrefs;

    // Skin 0 "DefaultCar" with 3 colours, 1 "Taxi" with 2, 2 "Bus" with 3 (group Skin); 10 "Jeep" with
    // 1 and 11 "MiniCar" with 4 (group Skin2).
    static std::string SmallCatalogue() {
        return R"({"groups": [
          {"groupType": 0, "skins": [
            {"id": 0, "name": "DefaultCar", "model": "DefaultCar",
             "colors": [{"body": "#FF0000"}, {"body": "#00FF00"}, {"body": "#0000FF"}]},
            {"id": 1, "name": "Taxi", "model": "Taxi", "colors": [{"body": "#FFCC00"}, {"body": "#FFFFFF"}]},
            {"id": 2, "name": "Bus", "model": "Bus",
             "colors": [{"body": "#FF8800", "theme": ["#FF8800", "#FFFF00"]}, {"body": "#0088FF"},
                        {"body": "#88FF00"}]}]},
          {"groupType": 1, "skins": [
            {"id": 10, "name": "Jeep", "model": "Jeep", "colors": [{"body": "#556B2F"}]},
            {"id": 11, "name": "MiniCar", "model": "MiniCar",
             "colors": [{"body": "#FFAFCC"}, {"body": "#A8DADC"}, {"body": "#FFE66D"}, {"body": "#B5E48C"}]}]}
        ]})";
    }

    // A skin manager as the scene makes it: the catalogue set before it wakes and loads.
    Orvik::SkinDataManager* MakeManager(const std::string& catalogue = SmallCatalogue()) {
        tables = content::SkinCatalogue::Parse(catalogue, "test catalogue");
        engine::GameObject* go = engine::GameObject::Create("SkinDataManager");
        go->SetActive(false);
        auto* m = go->AddComponent<Orvik::SkinDataManager>();
        m->skinTableList = tables;
        go->SetActive(true);
        return m;
    }

    std::vector<std::shared_ptr<Orvik::SkinTable>> tables;
};

}  // namespace testing_support
