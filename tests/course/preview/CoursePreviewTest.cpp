#include <gtest/gtest.h>

#include <cstdlib>

#include "content/course/CourseContent.h"
#include "content/course/CoursePreview.h"
#include "course/floors/StageCreater.h"
#include "course/pool/ObjectPutter.h"
#include "course/stage/ThisStageManager.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"

using namespace engine;
using namespace Orvik;

namespace {

// A long course of scenery floors that turns right and back and climbs and falls now and then.
std::shared_ptr<StageTable> LongStage(int floors) {
    auto stage = std::make_shared<StageTable>();
    auto table = std::make_shared<LevelTable>();
    for (int i = 0; i < floors; ++i) {
        LevelTable::Floor f(i % 4 == 0 ? LineType::Building : LineType::None, 0);
        f.horizontalAngle = (i / 25) % 2 == 0 ? 0 : 90;
        if (i % 40 == 10) f.slopeAngle = -10;
        if (i % 40 == 14) f.slopeAngle = 10;
        table->floorList.push_back(f);
    }
    stage->levelList.push_back({0, table});
    stage->levelList.push_back({1, table});
    return stage;
}

class Preview : public ::testing::Test {
  protected:
    void SetUp() override {
        // Scenery draws (trees per floor, their gaps) decide how many objects the pools need; a fixed seed
        // makes the pool bounds below the same on every run.
        const char* seed = std::getenv("ZANDOR_TEST_SEED");
        Random::InitState(seed ? static_cast<uint32_t>(std::strtoul(seed, nullptr, 10)) : 20261224u);
        rt.AddSystem(std::make_unique<PhysicsSystem>());
        content::CourseContent::Register();
        content::CoursePreview::BuildScene(0);
        rider = GameObject::FindObjectOfType<content::CoursePreview>();
        stage = ThisStageManager::Instance();
    }
    int Live(SpawnerType type) {
        Spawner* s = ObjectPutter::Instance()->GetSpawner(type);
        return s ? static_cast<int>(s->GetCurrentActiveObjList().size()) : 0;
    }
    int Made(SpawnerType type) {
        Spawner* s = ObjectPutter::Instance()->GetSpawner(type);
        return s ? s->MadeCount() : 0;
    }
    int LiveFloors() {
        int n = 0;
        for (BaseFloor* f = stage->Creater()->CurrentEndFloor(); f; f = f->NextFloor()) ++n;
        return n;
    }
    Runtime rt;
    content::CoursePreview* rider = nullptr;
    ThisStageManager* stage = nullptr;
};

TEST_F(Preview, ALevelsCourseIsLaidAheadOfTheRiderAndRetiredBehindIt) {
    ASSERT_NE(rider, nullptr);
    ASSERT_NE(stage, nullptr);
    rider->loop = false;
    rt.RunFrames(2);
    const auto& table = *stage->CurrentTable();
    EXPECT_EQ(table.MaxFloorCount(), 13);  // the first level of the shipped table, with its lesson
    // Kinds without a template yet are left out of the course with an error line.
    int laid = 0;
    for (int i = 0; i < 10; ++i)
        laid += ObjectPutter::Instance()->table->GetSpawnerInfo(
                    StageCreater::FloorKindOf(table.floorList[i].lineType)) != nullptr;
    EXPECT_EQ(LiveFloors(), 6 + laid);
    rt.RunFrames(60 * 12);
    EXPECT_GT(rider->FloorsReached(), 10);
    EXPECT_GT(stage->Creater()->CurrentEndFloor()->TotalFloorId(), 0);
    EXPECT_EQ(rider->RiderState(), ICourseRider::State::Goal);
    EXPECT_GT(Live(SpawnerType::Tree), 0);
}

TEST_F(Preview, ALongDriveKeepsTheLiveFloorsAndEveryPoolBounded) {
    auto longStage = LongStage(400);
    stage->stageTable = longStage.get();
    rider->loop = false;
    const SpawnerType kinds[] = {SpawnerType::AirSpace, SpawnerType::BuildingSpace, SpawnerType::Ground,
                                 SpawnerType::Tree, SpawnerType::MeshMaker};
    int madeAtWarmUp[5] = {};
    int mostLive = 0;
    // 9 units a second over floors 4 deep: about 2.2 floors a second.
    for (int second = 0; second < 170; ++second) {
        rt.RunFrames(60);
        mostLive = std::max(mostLive, LiveFloors());
        if (second == 40)
            for (int k = 0; k < 5; ++k) madeAtWarmUp[k] = Made(kinds[k]);
    }
    EXPECT_GT(rider->FloorsReached(), 350);
    EXPECT_FALSE(stage->Creater()->IsCreatedAllFloor()) << "the drive should end before the run-out";
    // The window: the lead-in's six and ten more ahead, the rider's floor, and fewer than twice the kept
    // floors behind before a tick trims them.
    const StageCreater* c = stage->Creater();
    EXPECT_LE(mostLive, 6 + c->firstCreateFloorCount + 1 + 2 * c->afterRemoveFloorCount);
    for (int k = 0; k < 5; ++k) {
        EXPECT_GT(madeAtWarmUp[k], 0) << SpawnerTypeName(kinds[k]);
        EXPECT_LE(Made(kinds[k]), madeAtWarmUp[k] * 3 / 2 + 2) << SpawnerTypeName(kinds[k]);
    }
}

}  // namespace
