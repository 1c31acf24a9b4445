#pragma once
// The shipped course (templates, pool, managers) with the game's own car on the lead-in, for the diagonal
// floors: a test lays a table of its own and drives the car through it holding the finger down.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/audio/GameSounds.h"
#include "content/course/CourseContent.h"
#include "content/player/PlayerContent.h"
#include "course/floors/StageCreater.h"
#include "course/pool/ObjectPutter.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "framework/game/GameManager.h"
#include "player/core/PlayerProvider.h"
#include "player/movement/PlayerMover.h"
#include "tests/progress/ProgressFixture.h"

namespace diagonal_test {

using namespace engine;
using namespace Orvik;

class CountingGameManager : public GameManager {
  public:
    CountingGameManager() = default;
    void GameOver() override { ++gameOvers; }
    void LevelClear() override { ++levelClears; }
    int gameOvers = 0, levelClears = 0;
};

inline LevelTable::Floor Entry(LineType type, int p1 = 0, int p2 = 0, float p3 = 0) {
    LevelTable::Floor f(type, 0);
    f.freeParam1 = p1;
    f.freeParam2 = p2;
    f.freeParam3 = p3;
    return f;
}

// The heading of a direction in degrees: 0 along the course, positive to the right.
inline float HeadingOf(Vector3 v) {
    return std::atan2(v.x, v.z) * Mathf::Rad2Deg;
}

class DiagonalCourse : public testing_support::ProgressTest {
  protected:
    void SetUp() override {
        ProgressTest::SetUp();
        BuildScene();
    }

    // What a load of the game scene makes of the course and the car.
    void BuildScene() {
        Random::InitState(11);
        rt->AddSystem(std::make_unique<PhysicsSystem>());
        content::RegisterGameSounds();
        content::CourseContent::Register();
        game = GameObject::Create("GameManager")->AddComponent<CountingGameManager>();
        player = content::PlayerContent::AddToScene({0, 0, 0});
        content::CourseContent::AddToScene(player);
        creater = GameObject::FindObjectOfType<StageCreater>();
        mover = player->GetPlayerMover();
    }

    // Lays the course, lets the car settle on the lead-in and starts it.
    void Lay(std::vector<LevelTable::Floor> floors) {
        auto table = std::make_shared<LevelTable>();
        table->floorList = std::move(floors);
        creater->CreateStage(table);
        player->Prepare();
        player->Init();
        rt->RunFrames(10, 0.02);
        player->Activate();
    }

    // The floors from the oldest live one on.
    std::vector<BaseFloor*> Chain() const {
        std::vector<BaseFloor*> out;
        for (BaseFloor* f = creater->CurrentEndFloor(); f; f = f->NextFloor()) out.push_back(f);
        return out;
    }
    // The floor laid from table entry `id`.
    BaseFloor* TableFloor(int id) const {
        for (BaseFloor* f : Chain())
            if (f->FloorId() == id) return f;
        return nullptr;
    }

    void Hold() { player->UpdateOperationState(TouchInfo::Began, {0, 0}, {0, 0}, 0); }
    void Release() { player->UpdateOperationState(TouchInfo::Ended, {0, 0}, {0, 0}, 0); }
    void Step() { rt->RunFrames(1, 0.02); }
    // Steps until `done` holds or `seconds` have gone; whether it held.
    template <class F>
    bool RunUntil(F&& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    Transform* Car() const { return player->transform(); }

    CountingGameManager* game = nullptr;
    PlayerProvider* player = nullptr;
    PlayerMover* mover = nullptr;
    StageCreater* creater = nullptr;
};

}  // namespace diagonal_test
