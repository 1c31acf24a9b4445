/*
 * Builds a working course in memory, so that tests can lay floors and inspect the result without a
 * scene. SetUp names the layers, fills the environment and the spawner table with templates, and
 * then wakes the pool, the managers and the stage creator together on one object. TableOf and
 * Entry describe levels, while Chain, ActiveCount and MadeCount read back what was laid. The rider
 * is not part of the setup: a test that needs one adds it and sets its state and floor itself.
 */
#pragma once
// A small course set for tests: the pool with plain floors, grass sides, trees of six widths, a signal,
// a goal and the filler maker; the ground and environment managers; physics with the course's layers;
// and a rider that the test moves by hand.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "course/environment/EnvironmentManager.h"
#include "course/environment/MapModel.h"
#include "course/environment/Tree.h"
#include "course/floors/AirSpace.h"
#include "course/floors/Ground.h"
#include "course/floors/GroundManager.h"
#include "course/floors/StageCreater.h"
#include "course/mesh/MeshMaker.h"
#include "course/pool/ObjectPutter.h"
#include "course/tables/ICourseRider.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace course_test {

using namespace engine;
using namespace Orvik;

// Stands in for the goal of the obstacle kinds: a floor that is laid but never linked.
class GoalProbe : public BaseFloor {
  public:
    GoalProbe() = default;
    GoalProbe(const GoalProbe& other) = default;
};

// Has no behaviour of its own, so whatever a test sees a signal do comes from MapObject and the
// code that places it.
class SignalProbe : public MapObject {
  public:
    SignalProbe() = default;
    SignalProbe(const SignalProbe& other) = default;
};

// Starts in the Ignore state and without a floor, so a test has to set both before the course can
// treat it as driving.
class TestRider : public MonoBehaviour, public ICourseRider {
  public:
    TestRider() = default;
    State RiderState() const override { return state; }
    BaseFloor* CurrentFloor() const override { return floor.get(); }
    const Transform* RiderTrans() const override { return transform(); }
    void SubscribeRide(std::function<void()> onDrive, std::function<void()> onHalt) override {
        // Callbacks are added to those already there, so several subscribers can follow one rider.
        // A test starts and stops the ride by firing these events.
        drive += std::move(onDrive);
        halt += std::move(onHalt);
    }
    void OnCrashedWall() override { ++wallCrashes; }

    State state = State::Ignore;
    Ref<BaseFloor> floor;
    Event<> drive, halt;
    int wallCrashes = 0;
};

// Has to run before the templates are built, since FloorTemplate looks its layer up by name.
inline void NameCourseLayers() {
    LayerMask::SetLayerName(8, "Floor");
    LayerMask::SetLayerName(9, "Obstacle");
    LayerMask::SetLayerName(10, "Player");
}

// The variant widths of the test trees: variant n is n + 1 wide.
inline float TreeWidth(int variant) {
    return static_cast<float>(variant + 1);
}

class Course : public ::testing::Test {
  protected:
    void SetUp() override {
        NameCourseLayers();
        rt.AddSystem(std::make_unique<PhysicsSystem>());
        BuildEnvironment();
        BuildTable();
        GameObject* managers = GameObject::Create("Course");
        // While the object is inactive the table and the environment can be set on its components.
        // Activating it afterwards wakes all four with their data in place.
        managers->SetActive(false);
        // The putter gets the address of the fixture's own table, so entries have to be added to
        // that object and not to a copy.
        managers->AddComponent<ObjectPutter>()->table = &table;
        managers->AddComponent<GroundManager>();
        managers->AddComponent<EnvironmentManager>()->myEnvironment = &environment;
        creater = managers->AddComponent<StageCreater>();
        managers->SetActive(true);
        // The instances are fetched only after the activation, since the components have not come
        // up before it.
        putter = ObjectPutter::Instance();
        ground = GroundManager::Instance();
        env = EnvironmentManager::Instance();
    }

    // A table of `count` entries of one kind.
    static std::shared_ptr<LevelTable> TableOf(int count, LineType type = LineType::None) {
        auto t = std::make_shared<LevelTable>();
        // All entries are equal and have slope 0; use the overload that takes a list for a course
        // that climbs or turns.
        t->floorList.assign(static_cast<size_t>(count), LevelTable::Floor(type, 0));
        return t;
    }
    static std::shared_ptr<LevelTable> TableOf(std::vector<LevelTable::Floor> floors) {
        auto t = std::make_shared<LevelTable>();
        t->floorList = std::move(floors);
        return t;
    }
    // The slope comes first here but last in the Floor constructor, and the heading goes into
    // horizontalAngle, so take care with the order of the two integers.
    static LevelTable::Floor Entry(int slope, int heading, int step = 0, LineType type = LineType::None) {
        LevelTable::Floor f(type, slope);
        f.horizontalAngle = heading;
        f.step = step;
        return f;
    }

    // The chain from the oldest live floor on.
    std::vector<BaseFloor*> Chain() const {
        std::vector<BaseFloor*> out;
        // Follows the links until one is null, so the result is empty before anything is laid, and
        // a floor that was never linked, such as the goal, does not appear.
        for (BaseFloor* f = creater->CurrentEndFloor(); f; f = f->NextFloor()) out.push_back(f);
        return out;
    }
    // Counts what is in play now; a kind without a spawner gives 0 and not a failure.
    int ActiveCount(SpawnerType type) {
        Spawner* s = putter->GetSpawner(type);
        return s ? static_cast<int>(s->GetCurrentActiveObjList().size()) : 0;
    }
    // Counts what the spawner has made so far, not what is in play. If it stands still while more
    // floors are laid, the pool is reusing old ones.
    int MadeCount(SpawnerType type) {
        Spawner* s = putter->GetSpawner(type);
        return s ? s->MadeCount() : 0;
    }

    Runtime rt;
    SpawnerTable table;
    Environment environment;
    ObjectPutter* putter = nullptr;
    GroundManager* ground = nullptr;
    EnvironmentManager* env = nullptr;
    StageCreater* creater = nullptr;

  private:
    void BuildEnvironment() {
        environment.colorSchema = std::make_shared<ColorSchema>();
        // Two colour sets that differ only in their background, so the background is what tells
        // them apart. Each gradient runs from the full colour at 0 to nine tenths of it at 1.
        for (uint32_t rgb : {0x8FD452u, 0xE8B45Cu}) {
            ColorSchema::ColorInfo info;
            info.background.SetKeys({{Color::Hex(rgb), 0}, {Color::Hex(rgb) * 0.9f, 1}}, {});
            info.fogColor = Color::Hex(0xBFE7FF);
            environment.colorSchema->colorList.push_back(info);
        }
    }

    // The collider sits on a child model, which carries the floor layer and the road tag, while
    // the AirSpace is on the root. Code that hits the road has to go up to the parent to reach the
    // floor.
    static GameObject* FloorTemplate(const char* name, SideType side) {
        GameObject* floor = GameObject::CreateTemplate(name);
        floor->AddComponent<AirSpace>()->sideType = side;
        GameObject* model = GameObject::CreateTemplate("Model");
        model->transform()->SetParent(floor->transform(), false);
        model->SetLayer(LayerMask::NameToLayer("Floor"));
        model->SetTag("PlayerRoad");
        auto* box = model->AddComponent<BoxCollider>();
        box->SetSize({4, 0.5f, 4});
        // With a height of 0.5 this puts the top of the road at the floor's own y, so positions on
        // the road need no correction.
        box->SetCenter({0, -0.25f, 0});
        return floor;
    }

    // Each entry ties a spawner type to a template. The three floor kinds share one component and
    // differ in their type and side, so a test can tell which side a floor asks for by its kind.
    void BuildTable() {
        table.infoList.push_back(
            {SpawnerType::AirSpace, "AirSpace", FloorTemplate("Floor", SideType::Ground)});
        // The building floor brings its corner support ready made, as the game's floors do, and sized for
        // another road: the other floors make theirs at their first turn.
        GameObject* building = FloorTemplate("Building", SideType::MapObjGround);
        GameObject* support = GameObject::CreateTemplate("CornerSupport");
        support->transform()->SetParent(building->transform(), false);
        // Starts inactive, so the support adds no collider to a straight road.
        support->SetActive(false);
        auto* supportBox = support->AddComponent<BoxCollider>();
        supportBox->SetSize({3, 0.4f, 3});
        building->GetComponent<AirSpace>()->SetCornerSupport(supportBox);
        table.infoList.push_back({SpawnerType::BuildingSpace, "AirSpace", building});
        table.infoList.push_back({SpawnerType::Road, "AirSpace", FloorTemplate("Road", SideType::Ground)});

        GameObject* side = GameObject::CreateTemplate("Grass");
        side->AddComponent<Ground>();
        auto* grass = side->AddComponent<BoxCollider>();
        // The grass is as long as a floor, 4, so one piece covers the side of one level floor.
        grass->SetSize({100, 3.8f, 4});
        side->AddComponent<MeshFilter>();
        side->AddComponent<MeshRenderer>();
        table.infoList.push_back({SpawnerType::Ground, "Ground", side});

        GameObject* goal = GameObject::CreateTemplate("Goal");
        goal->AddComponent<GoalProbe>();
        table.infoList.push_back({SpawnerType::Goal, "Goal", goal});

        GameObject* signal = GameObject::CreateTemplate("Signal");
        signal->AddComponent<SignalProbe>();
        table.infoList.push_back({SpawnerType::TrafficSignal, "TrafficSignal", signal});

        GameObject* maker = GameObject::CreateTemplate("Filler");
        maker->AddComponent<MeshFilter>();
        maker->AddComponent<MeshRenderer>();
        maker->AddComponent<MeshMaker>();
        table.infoList.push_back({SpawnerType::MeshMaker, "MeshMaker", maker});

        GameObject* tree = GameObject::CreateTemplate("Tree");
        auto* t = tree->AddComponent<Tree>();
        for (int n = 0; n < 6; ++n) {
            GameObject* variant = GameObject::CreateTemplate("Variant" + std::to_string(n));
            variant->transform()->SetParent(tree->transform(), false);
            auto* model = variant->AddComponent<MapModel>();
            // Only the width varies, from 1 for variant 0 to 6 for variant 5, so the width of a
            // placed tree identifies its variant.
            model->size = {TreeWidth(n), 2, 1};
            t->treeList.emplace_back(model);
        }
        table.infoList.push_back({SpawnerType::Tree, "Tree", tree});
    }
};

}  // namespace course_test
