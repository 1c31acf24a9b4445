/*
 * Builds, on top of the plain course fixture, the spawner table from which the stage is laid:
 * SetUp makes a template for each kind and registers it, LayCourseOf lays a stage from them, and
 * the putter hands out copies that tests find again with ActiveObstacles. Time moves when frames
 * are run. The two managers record calls without acting on them, so a test can go on past a game
 * over or a cleared level and see whether a second call comes.
 */
#pragma once
// The course set of the floor tests with the road kinds added: road, highway, railway and river floors
// with their sides, taxis, cars and buses of known speeds, a train, and the goal; a game manager and a
// stage manager that count what they are asked; and the player's car.

#include <algorithm>

#include "course/environment/WaterModel.h"
#include "course/roads/Highway.h"
#include "course/roads/RailRoad.h"
#include "course/roads/Road.h"
#include "course/roads/SideRoad.h"
#include "course/roads/TrainRoad.h"
#include "course/roads/Tunnel.h"
#include "course/roads/Waterway.h"
#include "course/tables/StageManager.h"
#include "course/traffic/Car.h"
#include "course/traffic/CrossingAlarm.h"
#include "course/traffic/Goal.h"
#include "course/traffic/GoalModel.h"
#include "course/traffic/Lamp.h"
#include "course/traffic/Train.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision.h"
#include "framework/game/GameManager.h"
#include "player/core/PlayerCollider.h"
#include "player/core/PlayerProvider.h"
#include "player/core/PlayerState.h"
#include "tests/course/floors/CourseFixture.h"

namespace traffic_test {

using namespace engine;
using namespace Orvik;

// The overrides don't call the base class, so ending the run changes nothing else in the scene and
// repeated calls show up as a count above one.
class CountingGameManager : public GameManager {
  public:
    CountingGameManager() = default;
    void GameOver() override { ++gameOvers; }
    void LevelClear() override { ++levelClears; }
    int gameOvers = 0, levelClears = 0;
};

// Keeps the ids in the order of the calls, so both the value and the number of reports can be
// checked.
class CountingStageManager : public StageManager {
  public:
    CountingStageManager() = default;
    void UpdateCurrentProgress(int floorId) override { reported.push_back(floorId); }
    std::vector<int> reported;
};

// The four values differ, so a mix-up of kinds shows in CurrentSpeed. They are units per second
// before the road's rate is applied.
constexpr int kTaxiSpeed = 8, kCarSpeed = 10, kBusSpeed = 6, kTrainSpeed = 30;

class TrafficCourse : public course_test::Course {
  protected:
    void SetUp() override {
        // The base must run first: it fills the table edited below and provides the creater.
        Course::SetUp();
        // Seeded before a stage is laid, so that the random rates and kinds drawn for it repeat
        // from run to run.
        Random::InitState(7);
        // The plain course's stand-ins for the goal and the road floor give way to the real ones.
        std::erase_if(table.infoList, [](const SpawnerTable::SpawnerInfo& i) {
            return i.type == SpawnerType::Goal || i.type == SpawnerType::Road;
        });
        // The middle field names the component class that the template carries, which need not
        // match the spawner type: the Highway floor below is a Road, a taxi is a Car and a river
        // floor is an AirSpace.
        table.infoList.push_back({SpawnerType::Road, "Road", RoadFloor<Road>("RoadFloor", SideType::Road)});
        table.infoList.push_back(
            {SpawnerType::TrainRoad, "TrainRoad", RoadFloor<TrainRoad>("TrainFloor", SideType::Train)});
        table.infoList.push_back({SpawnerType::SideRoad, "SideRoad", SideRoadTemplate()});
        // A highway floor is an ordinary road floor that asks for another side. The traffic comes
        // from that side, registered separately as HighwayRoad.
        table.infoList.push_back(
            {SpawnerType::Highway, "Road", RoadFloor<Road>("HighwayFloor", SideType::Highway)});
        GameObject* highway = GameObject::CreateTemplate("HighwayRoad");
        highway->AddComponent<Highway>();
        table.infoList.push_back({SpawnerType::HighwayRoad, "Highway", highway});
        table.infoList.push_back({SpawnerType::RailRoad, "RailRoad", RailRoadTemplate()});
        table.infoList.push_back({SpawnerType::Taxi, "Car", Vehicle<Car>("Taxi", kTaxiSpeed, 2.2f)});
        table.infoList.push_back({SpawnerType::Car, "Car", Vehicle<Car>("Car", kCarSpeed, 2.2f)});
        table.infoList.push_back({SpawnerType::Bus, "Car", Vehicle<Car>("Bus", kBusSpeed, 5.5f)});
        table.infoList.push_back({SpawnerType::Train, "Train", Vehicle<Train>("Train", kTrainSpeed, 30)});
        table.infoList.push_back({SpawnerType::Goal, "Goal", GoalTemplate()});
        // The river floor gets no Model child, unlike the road floors, so it brings no collider
        // that would hold a car above the water.
        GameObject* river = GameObject::CreateTemplate("River");
        river->AddComponent<AirSpace>()->sideType = SideType::River;
        table.infoList.push_back({SpawnerType::River, "AirSpace", river});
        table.infoList.push_back({SpawnerType::Waterway, "Waterway", WaterwayTemplate()});
        GameObject* game = GameObject::Create("Game");
        manager = game->AddComponent<CountingGameManager>();
        // Sits on the creater's own object, while the game manager has an object to itself.
        stage = creater->gameObject()->AddComponent<CountingStageManager>();
        rider = GameObject::Create("Rider")->AddComponent<course_test::TestRider>();
        // The course follows this rider and not the car from PutPlayer, so a test can set the
        // rider's state and move the car independently of each other.
        creater->SetPlayerProvider(rider);
    }

    // The player's car with its facade, state and collider, driving, floating where it is put; its body is
    // a child collider tagged "Player".
    PlayerProvider* PutPlayer(Vector3 at) {
        GameObject* root = GameObject::Create("Player");
        // Kept inactive while it is put together, so that the parts come to life with the body,
        // its tag and its layer already in place.
        root->SetActive(false);
        root->transform()->SetPosition(at);
        root->AddComponent<PlayerState>();
        auto* provider = root->AddComponent<PlayerProvider>();
        auto* contacts = root->AddComponent<PlayerCollider>();
        root->AddComponent<Rigidbody>()->SetUseGravity(false);
        GameObject* body = GameObject::Create("Body");
        body->transform()->SetParent(root->transform(), false);
        body->SetTag("Player");
        body->SetLayer(LayerMask::NameToLayer("Player"));
        body->AddComponent<BoxCollider>()->SetSize({1, 1, 1.8f});
        root->SetActive(true);
        // Both parts are prepared before the contacts are initialised, and the provider is
        // activated last, once contacts can be handled.
        provider->Prepare();
        contacts->Prepare();
        contacts->Init();
        provider->Activate();
        return provider;
    }

    // The floor laid from entry `index` of a course whose every table entry is `type`.
    BaseFloor* LayCourseOf(LineType type, int count = 3) {
        creater->CreateStage(TableOf(count, type));
        return Chain()[6];
    }

    // A kind without a spawner gives an empty list, not an error. The pointers lead to pooled
    // objects: a vehicle kept from an earlier call may since have retired or been taken again, so
    // check activeSelf before relying on it.
    std::vector<Obstacle*> ActiveObstacles(SpawnerType type) {
        std::vector<Obstacle*> out;
        if (Spawner* s = putter->GetSpawner(type))
            for (Transform* t : s->GetCurrentActiveObjList())
                out.push_back(t->gameObject()->GetComponent<Obstacle>());
        return out;
    }
    // Ordered by kind, taxis before cars before buses, so front() is a taxi whenever one is out.
    std::vector<Obstacle*> ActiveRoadTraffic() {
        std::vector<Obstacle*> out;
        for (SpawnerType t : {SpawnerType::Taxi, SpawnerType::Car, SpawnerType::Bus})
            for (Obstacle* o : ActiveObstacles(t)) out.push_back(o);
        return out;
    }

    // Adding 0.5 rounds to the nearest frame: 0.6 s is 30 frames even if the float division gives
    // slightly less than 30. Without it, the cast would drop a frame.
    void RunSeconds(float seconds) { rt.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02); }

    // Set in SetUp and owned by their game objects, so tests must not delete them.
    CountingGameManager* manager = nullptr;
    CountingStageManager* stage = nullptr;
    course_test::TestRider* rider = nullptr;

  private:
    // The floor component goes on the root and the collider on a child. sideType decides which
    // side the floor asks for when it is laid.
    template <class Floor>
    static GameObject* RoadFloor(const char* name, SideType side) {
        GameObject* floor = GameObject::CreateTemplate(name);
        floor->AddComponent<Floor>()->sideType = side;
        GameObject* model = GameObject::CreateTemplate("Model");
        model->transform()->SetParent(floor->transform(), false);
        model->SetLayer(LayerMask::NameToLayer("Floor"));
        model->SetTag("PlayerRoad");
        auto* box = model->AddComponent<BoxCollider>();
        box->SetSize({4, 0.5f, 4});
        // The box is 0.5 thick and lowered by half of that, so its top lies at the floor's own
        // height.
        box->SetCenter({0, -0.25f, 0});
        return floor;
    }

    static GameObject* SideRoadTemplate() {
        GameObject* side = GameObject::CreateTemplate("SideRoad");
        side->AddComponent<SideRoad>();
        return side;
    }

    // The crossing signal hangs below the rail: one object with both the Lamp and the
    // CrossingAlarm, and two children with renderers for the lamps read by IsLit(0) and IsLit(1).
    static GameObject* RailRoadTemplate() {
        GameObject* rail = GameObject::CreateTemplate("RailRoad");
        rail->AddComponent<RailRoad>();
        GameObject* alarm = GameObject::CreateTemplate("CrossingAlarm");
        alarm->transform()->SetParent(rail->transform(), false);
        alarm->AddComponent<Lamp>();
        alarm->AddComponent<CrossingAlarm>();
        for (const char* name : {"LampA", "LampB"}) {
            GameObject* lamp = GameObject::CreateTemplate(name);
            lamp->transform()->SetParent(alarm->transform(), false);
            lamp->AddComponent<MeshFilter>();
            lamp->AddComponent<MeshRenderer>();
        }
        return rail;
    }

    // Builds a vehicle of the given component class. Length runs along z, the direction it faces,
    // so a turned vehicle's length lies along its road.
    template <class Kind>
    static GameObject* Vehicle(const char* name, int speed, float length) {
        GameObject* root = GameObject::CreateTemplate(name);
        root->AddComponent<Kind>()->speed = speed;
        auto* body = root->AddComponent<Rigidbody>();
        // Kinematic, so that its own script moves it and contacts don't push it off its lane.
        body->SetIsKinematic(true);
        GameObject* model = GameObject::CreateTemplate("Model");
        model->transform()->SetParent(root->transform(), false);
        model->SetTag("Obstacle");
        model->SetLayer(LayerMask::NameToLayer("Obstacle"));
        // Tests reach the vehicle's collider through this component, as Model()->MyCollider().
        model->AddComponent<MapModel>();
        auto* box = model->AddComponent<BoxCollider>();
        box->SetSize({1.8f, 1.2f, length});
        // Raised by half the height of 1.2, so the box stands on the vehicle's origin and spans 0
        // to 1.2 above the road.
        box->SetCenter({0, 0.6f, 0});
        return root;
    }

    // The water's trigger lies from 1.5 to 3.5 units below the side.
    static GameObject* WaterwayTemplate() {
        GameObject* side = GameObject::CreateTemplate("Waterway");
        auto* way = side->AddComponent<Waterway>();
        GameObject* water = GameObject::CreateTemplate("Water");
        water->transform()->SetParent(side->transform(), false);
        water->transform()->SetLocalPosition({0, -3.5f, 0});
        auto* trigger = water->AddComponent<BoxCollider>();
        trigger->SetIsTrigger(true);
        // The depth of 3.9 stays just below the 4 of a road floor's box, while the 100 units of
        // width reach 50 to either side.
        trigger->SetSize({100, 2, 3.9f});
        // With the node at -3.5, a centre 1 higher and a half height of 1 put the bottom at -3.5
        // and the surface at -1.5.
        trigger->SetCenter({0, 1, 0});
        way->waterModel = water->AddComponent<WaterModel>();
        return side;
    }

    // The trigger sits on the child with the GoalModel and the Goal on the parent. It reaches 1
    // unit above and below the line and half a unit before and behind it.
    static GameObject* GoalTemplate() {
        GameObject* goal = GameObject::CreateTemplate("Goal");
        goal->AddComponent<Goal>();
        GameObject* line = GameObject::CreateTemplate("GoalLine");
        line->transform()->SetParent(goal->transform(), false);
        line->AddComponent<GoalModel>();
        auto* trigger = line->AddComponent<BoxCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetSize({10, 2, 1});
        return goal;
    }
};

}  // namespace traffic_test
