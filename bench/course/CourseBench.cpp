// The course's costs: a frame of a course being driven (floors laid ahead, retired behind, trees planted),
// laying and retiring one floor, and rebuilding a corner filler. Each reports its heap allocations too.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/common/AllocationCounter.h"
#include "content/course/CourseContent.h"
#include "content/course/CoursePreview.h"
#include "course/floors/StageCreater.h"
#include "course/mesh/MeshMaker.h"
#include "course/pool/ObjectPutter.h"
#include "course/stage/ThisStageManager.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace engine;
using namespace Orvik;

template <class Step>
void Measure(benchmark::State& state, const char* per, Step&& step) {
    const uint64_t before = zandor_bench::AllocationCount();
    for (auto _ : state) step();
    const uint64_t made = zandor_bench::AllocationCount() - before;
    state.counters[std::string("allocs/") + per] =
        static_cast<double>(made) / static_cast<double>(state.iterations());
}

// Scenery floors with a signal, turns and hills now and then.
std::shared_ptr<StageTable> LongStage(int floors) {
    auto stage = std::make_shared<StageTable>();
    auto table = std::make_shared<LevelTable>();
    for (int i = 0; i < floors; ++i) {
        LevelTable::Floor f(i % 3 == 0 ? LineType::Building : LineType::None, 0);
        f.horizontalAngle = (i / 25) % 2 == 0 ? 0 : 90;
        if (i % 40 == 10) f.slopeAngle = -10;
        if (i % 40 == 14) f.slopeAngle = 10;
        table->floorList.push_back(f);
    }
    stage->levelList.push_back({0, table});
    stage->levelList.push_back({1, table});
    return stage;
}

struct PreviewWorld {
    explicit PreviewWorld(int floors) : stage(LongStage(floors)) {
        // The course's scenery is drawn at random; a fixed seed (BENCH_SEED to try another) makes the
        // counts comparable from run to run.
        const char* seed = std::getenv("BENCH_SEED");
        Random::InitState(seed ? static_cast<uint32_t>(std::strtoul(seed, nullptr, 10)) : 7u);
        runtime.AddSystem(std::make_unique<PhysicsSystem>());
        content::CourseContent::Register();
        content::CoursePreview::BuildScene(0);
        ThisStageManager::Instance()->stageTable = stage.get();
        GameObject::FindObjectOfType<content::CoursePreview>()->loop = false;
    }
    Runtime runtime;
    std::shared_ptr<StageTable> stage;
};

// The course's stretches repeat: a turn every 25 floors, a hill every 40; they line up again every 200
// floors, about 5,400 frames of the rider's driving. Once it has driven all of them, the pools and the
// physics world have held nearly as much as the course holds at once; the scenery is random, so a new
// peak still comes now and then (with another BENCH_SEED, Bullet's pair table doubles once in the window).
constexpr int kCourseSeenFrames = 5400;

void BM_DrivenCourseFrame(benchmark::State& state) {
    PreviewWorld world(6000);
    world.runtime.RunFrames(kCourseSeenFrames);
    Measure(state, "frame", [&] { world.runtime.Step(1.0 / 60); });
}
BENCHMARK(BM_DrivenCourseFrame)->Iterations(4000)->Unit(benchmark::kMicrosecond);

// The same course standing still: what the scenery and the pools cost when nothing moves.
void BM_StillCourseFrame(benchmark::State& state) {
    PreviewWorld world(6000);
    world.runtime.RunFrames(60 * 20);
    GameObject::FindObjectOfType<content::CoursePreview>()->gameObject()->SetActive(false);
    world.runtime.RunFrames(60);
    Measure(state, "frame", [&] { world.runtime.Step(1.0 / 60); });
}
BENCHMARK(BM_StillCourseFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_LayAndRetireAFloor(benchmark::State& state) {
    PreviewWorld world(8000);
    world.runtime.Step(1.0 / 60);
    // Driven by hand from here: the rider is switched off.
    GameObject::FindObjectOfType<content::CoursePreview>()->gameObject()->SetActive(false);
    StageCreater* creater = ThisStageManager::Instance()->Creater();
    auto layOne = [&] {
        creater->CreateNextFloor();
        world.runtime.Step(1.0 / 60);  // the scenery is planted a frame later
        creater->ThroughFloor(creater->PrevSpawnFloor()->TotalFloorId() - 10);
    };
    for (int i = 0; i < 300; ++i) layOne();
    Measure(state, "floor", layOne);
}
BENCHMARK(BM_LayAndRetireAFloor)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_RebuildCornerFiller(benchmark::State& state) {
    Runtime runtime;
    GameObject* go = GameObject::Create("Filler");
    go->SetActive(false);
    go->AddComponent<MeshFilter>();
    go->AddComponent<MeshRenderer>();
    auto* maker = go->AddComponent<MeshMaker>();
    go->SetActive(true);
    std::vector<MeshInfo> samples;
    for (int i = 0; i < 11; ++i) {
        const float a = static_cast<float>(i) * 9.0f * Mathf::Deg2Rad;
        const Vector3 outer(-4 * std::cos(a), 0, 4 * std::sin(a));
        samples.emplace_back(outer * 0.5f, Vector3::zero(), outer);
    }
    maker->MakeMesh(samples, false, 0);
    Measure(state, "build", [&] { benchmark::DoNotOptimize(maker->MakeMesh(samples, false, 0)); });
}
BENCHMARK(BM_RebuildCornerFiller);

}  // namespace

BENCHMARK_MAIN();
