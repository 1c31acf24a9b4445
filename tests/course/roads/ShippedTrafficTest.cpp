/*
 * Checks that the shipped templates for roads and traffic are built from the parts the course code
 * looks for. One test goes from the spawner table to each kind's template and inspects its
 * components, side type, tag and layer; the other loads models by path and measures their meshes.
 * Nothing is spawned or simulated: both look at templates as registered by the fixture, so a
 * failure points at the content and not at the pooling or driving code.
 */
#include <gtest/gtest.h>

#include "content/course/CourseContent.h"
#include "content/traffic/TrafficTemplates.h"
#include "course/environment/MapModel.h"
#include "course/pool/SpawnerTable.h"
#include "course/roads/Cliff.h"
#include "course/roads/Highway.h"
#include "course/roads/RailRoad.h"
#include "course/roads/Road.h"
#include "course/roads/SideRoad.h"
#include "course/roads/TrainRoad.h"
#include "course/roads/Waterway.h"
#include "course/traffic/BaseCar.h"
#include "course/traffic/CrossingAlarm.h"
#include "course/traffic/Goal.h"
#include "course/traffic/GoalModel.h"
#include "course/traffic/Lamp.h"
#include "course/traffic/TrafficSignal.h"
#include "course/traffic/Train.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"

using namespace engine;
using namespace Orvik;
using content::TrafficTemplates;

namespace {

// Registration has to come before the first Resources::Load, or the paths used by the tests would
// not be known.
class ShippedTraffic : public ::testing::Test {
  protected:
    void SetUp() override { content::CourseContent::Register(); }
    Runtime rt;
};

// Length along z of the first mesh found in the template. A missing model, filter or mesh gives
// -1, which lies outside the ranges asked for below, so a gap in the content fails as a wrong
// length and not as a crash.
float ModelLength(const char* path) {
    GameObject* model = Resources::Load(path);
    if (!model) return -1;
    auto* filter = model->GetComponentInChildren<MeshFilter>(true);
    return filter && filter->sharedMesh() ? filter->sharedMesh()->bounds().size().z : -1;
}

TEST_F(ShippedTraffic, EveryRoadKindOfTheSpawnerTableHasATemplateWithItsPart) {
    LogCapture logs;
    const auto* table = Resources::Load<SpawnerTable>(SpawnerTable::ResourcePath);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(logs.Count(LogType::Error), 0);
    // Gives null for a kind without a row, and also for a row whose template is empty.
    auto templ = [&](SpawnerType type) -> GameObject* {
        const auto* info = table->GetSpawnerInfo(type);
        return info ? info->templateObject.get() : nullptr;
    };
    ASSERT_NE(templ(SpawnerType::Road), nullptr);
    EXPECT_NE(templ(SpawnerType::Road)->GetComponent<Road>(), nullptr);
    EXPECT_NE(templ(SpawnerType::TrainRoad)->GetComponent<TrainRoad>(), nullptr);
    EXPECT_NE(templ(SpawnerType::SideRoad)->GetComponent<SideRoad>(), nullptr);
    GameObject* rail = templ(SpawnerType::RailRoad);
    ASSERT_NE(rail, nullptr);
    EXPECT_NE(rail->GetComponent<RailRoad>(), nullptr);
    EXPECT_NE(rail->GetComponentInChildren<CrossingAlarm>(true), nullptr);
    // The lamp is a parent node, and its children are what is counted: a crossing needs at least
    // two.
    EXPECT_GE(rail->GetComponentInChildren<Lamp>(true)->gameObject()->transform()->childCount(), 2);
    GameObject* goal = templ(SpawnerType::Goal);
    ASSERT_NE(goal, nullptr);
    EXPECT_NE(goal->GetComponent<Goal>(), nullptr);
    ASSERT_NE(goal->GetComponentInChildren<GoalModel>(true), nullptr);
    // A trigger reports the player passing through, whereas a solid collider would stop the player
    // at the goal.
    EXPECT_TRUE(goal->GetComponentInChildren<GoalModel>(true)->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_NE(templ(SpawnerType::TrafficSignal)->GetComponent<TrafficSignal>(), nullptr);
    // River and Highway have no component class of their own here. They reuse AirSpace and Road,
    // and only sideType tells them apart.
    EXPECT_EQ(templ(SpawnerType::River)->GetComponent<AirSpace>()->sideType, SideType::River);
    // The component alone is not enough: its reference to the water model must be filled in too,
    // as must the highway's pillerParent below.
    EXPECT_NE(templ(SpawnerType::Waterway)->GetComponent<Waterway>()->waterModel.get(), nullptr);
    EXPECT_EQ(templ(SpawnerType::Highway)->GetComponent<Road>()->sideType, SideType::Highway);
    EXPECT_NE(templ(SpawnerType::HighwayRoad)->GetComponent<Highway>()->pillerParent.get(), nullptr);
    EXPECT_NE(templ(SpawnerType::Cliff)->GetComponent<Cliff>(), nullptr);

    // Traffic: a kinematic body on the root, a colliding model tagged and layered as an obstacle.
    for (SpawnerType type : {SpawnerType::Car, SpawnerType::Taxi, SpawnerType::Bus, SpawnerType::Train}) {
        GameObject* vehicle = templ(type);
        ASSERT_NE(vehicle, nullptr) << SpawnerTypeName(type);
        EXPECT_NE(vehicle->GetComponent<Obstacle>(), nullptr) << SpawnerTypeName(type);
        ASSERT_NE(vehicle->GetComponent<Rigidbody>(), nullptr) << SpawnerTypeName(type);
        // Kinematic bodies are moved by code and not by forces, so a collision can't push a
        // vehicle off its path.
        EXPECT_TRUE(vehicle->GetComponent<Rigidbody>()->isKinematic());
        auto* model = vehicle->GetComponentInChildren<MapModel>(true);
        ASSERT_NE(model, nullptr) << SpawnerTypeName(type);
        // Tag and layer belong to the model's object, not the root, because that is where the
        // collider sits.
        EXPECT_TRUE(model->gameObject()->CompareTag("Obstacle"));
        EXPECT_EQ(model->gameObject()->layer(), LayerMask::NameToLayer("Obstacle"));
        EXPECT_NE(model->GetComponent<BoxCollider>(), nullptr);
    }
    // The truck is held only to having a BaseCar; the body and collider checks above do not cover
    // it.
    EXPECT_NE(templ(SpawnerType::Truck)->GetComponent<BaseCar>(), nullptr);
}

TEST_F(ShippedTraffic, VehiclesHaveTheSizesOfTheTownAndTrainsAreSeveralCarriagesLong) {
    const float car = ModelLength(TrafficTemplates::CarModel);
    // Lengths are in world units, with floors 4 deep: a car fits on one floor, while a bus of 5 to
    // 6 reaches over onto a second.
    EXPECT_GE(car, 2.0f);
    EXPECT_LE(car, 2.5f);
    EXPECT_NEAR(ModelLength(TrafficTemplates::TruckModel), 4.0f, 0.1f);
    const float bus = ModelLength(TrafficTemplates::BusModel);
    EXPECT_GE(bus, 5.0f);
    EXPECT_LE(bus, 6.0f);
    const float train = ModelLength(TrafficTemplates::Train);
    // Three to five carriages of 8 to 8.5 units each, so a length between 24 and 42.5 passes.
    EXPECT_GE(train, 3 * 8.0f);
    EXPECT_LE(train, 5 * 8.5f);
    EXPECT_NE(Resources::Load(TrafficTemplates::TrafficSignalModel), nullptr);
}

}  // namespace
