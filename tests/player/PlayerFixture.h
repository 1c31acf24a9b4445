#pragma once
// The car on a straight course of plain floors, under real physics: the game's own car object, a stage
// manager and a game manager that only count what the car asks of them, and traffic that records the
// car's crash into it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/audio/GameSounds.h"
#include "content/player/PlayerContent.h"
#include "course/environment/MapModel.h"
#include "course/floors/BaseFloor.h"
#include "course/tables/StageManager.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "framework/game/GameManager.h"
#include "player/core/IPlayerObstacle.h"
#include "player/core/PlayerProvider.h"
#include "player/movement/PlayerMover.h"
#include "progress/LevelManager.h"
#include "progress/ScoreManager.h"
#include "tests/progress/ProgressFixture.h"

namespace player_test {

using namespace engine;
using namespace Orvik;

class PlainFloor : public BaseFloor {
  public:
    PlainFloor() = default;
};

class CountingStage : public StageManager {
  public:
    CountingStage() = default;
    void CreateNextFloor() override { ++nextFloors; }
    void UpdateCurrentProgress(int floorId) override { progress.push_back(floorId); }
    int nextFloors = 0;
    std::vector<int> progress;
};

class CountingGameManager : public GameManager {
  public:
    CountingGameManager() = default;
    void GameOver() override { ++gameOvers; }
    int gameOvers = 0;
};

// Traffic with its own crash reaction, as the course's obstacles have: it ends the run.
class TrafficProbe : public MapObject, public IPlayerObstacle {
  public:
    TrafficProbe() = default;
    void OnCrashToPlayer(Transform* playerTrans) override {
        crashedInto = playerTrans;
        GameManager::Instance()->GameOver();
    }
    // Launched traffic flies off and stops colliding.
    void Lanch() override {
        ++launches;
        gameObject()->SetActive(false);
    }
    Transform* crashedInto = nullptr;
    int launches = 0;
};

class PlayerTest : public testing_support::ProgressTest {
  protected:
    void SetUp() override {
        ProgressTest::SetUp();
        BuildScene();
    }

    // What a load of the game scene makes of the car and its course.
    void BuildScene() {
        floors.clear();
        LayerMask::SetLayerName(8, "Floor");
        LayerMask::SetLayerName(9, "Obstacle");
        LayerMask::SetLayerName(10, "Player");
        rt->AddSystem(std::make_unique<PhysicsSystem>());
        content::RegisterGameSounds();
        GameObject* managers = GameObject::Create("Managers");
        stage = managers->AddComponent<CountingStage>();
        game = managers->AddComponent<CountingGameManager>();
        BuildFloors(40);
        player = content::PlayerContent::AddToScene({0, 0, 0});
        mover = player->GetPlayerMover();
    }

    // The pitch of floor i of the course; level all along unless a test lays hills.
    virtual int SlopeOf(int) const { return 0; }

    // Floors 4 deep from z = -12 on, the car's road on the layer "Floor" as the course lays it.
    void BuildFloors(int count) {
        BaseFloor* prev = nullptr;
        for (int i = 0; i < count; ++i) {
            GameObject* go = GameObject::Create("Floor" + std::to_string(i));
            auto* floor = go->AddComponent<PlainFloor>();
            GameObject* model = GameObject::Create("Model");
            model->transform()->SetParent(go->transform(), false);
            model->SetLayer(8);
            model->SetTag("PlayerRoad");
            auto* box = model->AddComponent<BoxCollider>();
            box->SetSize({4, 0.4f, 4});
            box->SetCenter({0, -0.2f, 0});
            floor->Init(prev, LevelTable::Floor(LineType::None, SlopeOf(i)), 100, 4, i - 6, i);
            if (prev) prev->SetNextFloor(floor);
            floors.push_back(floor);
            prev = floor;
        }
    }

    // What the game manager does at start-up and at the start touch.
    void PrepareAndActivate() {
        player->Prepare();
        player->Init();
        rt->RunFrames(10);  // the car settles on the road
        player->Activate();
    }

    void Press(TouchInfo phase) { player->UpdateOperationState(phase, {0, 0}, {0, 0}, 0); }
    void Hold() { Press(TouchInfo::Began); }
    void Release() { Press(TouchInfo::Ended); }

    // A fixed step is 0.02 s; frames of 0.02 s keep one step per frame.
    void RunSeconds(float seconds) { rt->RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02); }

    // A traffic car standing at `pos`: the placed object on top, the tagged model with its collider below.
    TrafficProbe* PutTraffic(Vector3 pos) {
        GameObject* go = GameObject::Create("Traffic");
        go->SetActive(false);
        go->transform()->SetPosition(pos);
        auto* probe = go->AddComponent<TrafficProbe>();
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* model = GameObject::Create("Model");
        model->transform()->SetParent(go->transform(), false);
        model->SetTag("Obstacle");
        model->SetLayer(9);
        auto* box = model->AddComponent<BoxCollider>();
        box->SetSize({2, 1, 2});
        box->SetCenter({0, 0.5f, 0});
        model->AddComponent<MapModel>();
        go->SetActive(true);
        return probe;
    }

    CountingStage* stage = nullptr;
    CountingGameManager* game = nullptr;
    std::vector<BaseFloor*> floors;
    PlayerProvider* player = nullptr;
    PlayerMover* mover = nullptr;
};

}  // namespace player_test
