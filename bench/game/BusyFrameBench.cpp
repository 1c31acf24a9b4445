// The busy frame: the game scene itself, headless and not drawn, played by the bot through the same touch
// path as a finger: the car sets off across the roads and railways of the course with their traffic and
// trains, stops for them, collects coins, and after a crash declines and plays the level again. Every
// frame's CPU time in logic and physics is taken by the runtime's own clock; frames that lay a floor are
// looked at apart, since that is where a hitch would show; frames that build a new scene (its load, and the
// first frame after, whose starts lay the course's opening floors) are left out. Beside them it shows the
// frame that lays the goal (with its run-out of twenty floors, all laid at once), the frame after each floor
// (its scenery is planted then), and the driving frames near floors that do neither: what a floor frame
// would cost if laying were free.
// Heap allocations are counted per frame as well.
// It plays a level past the first one, whose lesson stops time for as long as the finger stays down.
//
//   bench_busy_frame [frames] [runs] [level]      (default 3600 frames, 3 runs, level 3)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/common/AllocationCounter.h"
#include "bot/BotFinger.h"
#include "bot/BotPilot.h"
#include "content/audio/GameSounds.h"
#include "content/course/CourseContent.h"
#include "content/scenes/GameScene.h"
#include "course/floors/StageCreater.h"
#include "course/stage/ThisStageManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/null/NullRenderServer.h"
#include "progress/LevelManager.h"
#include "services/user/RuntimeInitializer.h"

namespace {

using namespace engine;

constexpr int kWarmUpFrames = 120;

struct Frame {
    double cost;  // logic + physics, seconds
    uint64_t allocations;
    bool laidFloor;
    bool laidGoal;  // the table ran out in it: the goal and its run-out were laid
    bool loaded;    // a new scene was built in it (a retry, or the next level): the fade hides it
};

Orvik::StageCreater* Creater() {
    Orvik::ThisStageManager* stage = Orvik::ThisStageManager::Instance();
    return stage ? stage->Creater() : nullptr;
}
// The newest floor laid; it changes in the frames that lay one.
const void* NewestFloor() {
    Orvik::StageCreater* creater = Creater();
    return creater ? static_cast<const void*>(creater->PrevSpawnFloor()) : nullptr;
}
// Whether the table is laid out; it turns true in the frame that lays the goal.
bool LaidAll() {
    Orvik::StageCreater* creater = Creater();
    return creater && creater->IsCreatedAllFloor();
}

std::vector<Frame> Run(int frames, uint32_t seed, int level, const std::string& dataDir) {
    std::filesystem::create_directories(dataDir);
    Application::SetPersistentDataPath(dataDir);
    Application::SetHeadless(true);
    Random::InitState(seed);
    std::string error;
    if (!PlayerPrefs::Open(dataDir, &error)) {
        std::fprintf(stderr, "bench_busy_frame: %s\n", error.c_str());
        std::exit(1);
    }
    std::vector<Frame> out;
    out.reserve(static_cast<size_t>(frames));
    {
        Runtime runtime;
        bot::BotPilot pilot(1.0f, seed);
        runtime.AddSystem(
            InputSystem::Create(nullptr, [&pilot](std::unique_ptr<platform::InputSource> inner) {
                return std::make_unique<bot::BotFinger>(pilot, std::move(inner));
            }));
        runtime.AddSystem(std::make_unique<PhysicsSystem>());
        runtime.AddSystem(AudioSystem::Create(true));
        runtime
            .AddSystem(std::make_unique<RenderSystem>(std::make_unique<platform::render::NullRenderServer>()))
            ->SetDrawing(false);
        content::RegisterGameSounds();
        HyperCasual::RuntimeInitializer::InitializeBeforeSceneLoad();
        content::CourseContent::Register();
        content::RegisterGameScene();
        Orvik::LevelManager::SetSessionLevel(level);
        if (!runtime.scenes().LoadNow(content::kGameSceneName)) std::exit(1);
        runtime.SetMeasuring(true);
        runtime.RunFrames(kWarmUpFrames);
        for (int i = 0; i < frames && !runtime.quitRequested(); ++i) {
            const void* floorBefore = NewestFloor();
            const void* stageBefore = Orvik::ThisStageManager::Instance();
            const bool laidAllBefore = LaidAll();
            const uint64_t allocsBefore = zandor_bench::AllocationCount();
            runtime.Step(1.0 / 60.0);
            const FrameCosts& c = runtime.lastFrameCosts();
            // A new scene is built over two frames: the load, and the first frame, whose starts lay the
            // course's opening floors all at once.
            const bool loaded =
                Orvik::ThisStageManager::Instance() != stageBefore || (!floorBefore && NewestFloor());
            out.push_back({c.logic + c.physics, zandor_bench::AllocationCount() - allocsBefore,
                           NewestFloor() != floorBefore, !laidAllBefore && LaidAll(), loaded});
        }
    }
    PlayerPrefs::Close();
    return out;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<size_t>(p / 100.0 * static_cast<double>(v.size()) + 0.999999);
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3600;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int level = argc > 3 ? std::clamp(std::atoi(argv[3]), 0, 9998) : 3;
    const auto dir = std::filesystem::temp_directory_path() / ("zandor-busy-" + std::to_string(getpid()));
    // Floor frames split into the goal's and the others; the frame after a floor (its planting); driving
    // frames within kNear of a floor frame that are neither.
    constexpr size_t kNear = 10;
    std::vector<double> all, floorFrames, goalFrames, otherFloorFrames, afterFrames, nearFrames;
    uint64_t steadyAllocs = 0, floorAllocs = 0;
    size_t steadyCount = 0;
    int loads = 0;
    for (int r = 0; r < runs; ++r) {
        std::filesystem::remove_all(dir);
        const std::vector<Frame> run =
            Run(frames, 7 + static_cast<uint32_t>(r), level, (dir / std::to_string(r)).string());
        auto isFloor = [&](size_t i) { return run[i].laidFloor && !run[i].loaded; };
        for (size_t i = 0; i < run.size(); ++i) {
            const Frame& f = run[i];
            if (f.loaded) {
                ++loads;
                continue;
            }
            all.push_back(f.cost);
            if (isFloor(i)) {
                floorFrames.push_back(f.cost);
                (f.laidGoal ? goalFrames : otherFloorFrames).push_back(f.cost);
                floorAllocs += f.allocations;
                continue;
            }
            steadyAllocs += f.allocations;
            ++steadyCount;
            if (i > 0 && isFloor(i - 1)) {
                afterFrames.push_back(f.cost);
                continue;
            }
            for (size_t j = i > kNear ? i - kNear : 0; j < std::min(run.size(), i + kNear + 1); ++j)
                if (isFloor(j)) {
                    nearFrames.push_back(f.cost);
                    break;
                }
        }
    }
    std::filesystem::remove_all(dir);
    const double median = Percentile(all, 50);
    auto times = [median](const std::vector<double>& v) {
        return median > 0 ? Percentile(v, 99) / median : 0.0;
    };
    auto line = [&](const char* what, const std::vector<double>& v) {
        std::printf("  %s: %zu, median %.4f ms, p99 %.4f ms = %.2f x the median\n", what, v.size(),
                    Percentile(v, 50) * 1e3, Percentile(v, 99) * 1e3, times(v));
    };
    std::printf(
        "busy frame, level %d, logic + physics, %zu frames in %d runs (%d frames building a scene left "
        "out):\n",
        level, all.size(), runs, loads);
    std::printf("  median %.4f ms   p95 %.4f ms   p99 %.4f ms   max %.4f ms\n", median * 1e3,
                Percentile(all, 95) * 1e3, Percentile(all, 99) * 1e3, Percentile(all, 100) * 1e3);
    if (floorFrames.empty()) {
        std::printf("  frames laying a floor: none in these runs\n");
    } else {
        line("frames laying a floor", floorFrames);
        if (!goalFrames.empty())
            std::printf("    of which laying the goal and its run-out: %zu, max %.4f ms\n", goalFrames.size(),
                        Percentile(goalFrames, 100) * 1e3);
        line("  the others", otherFloorFrames);
        line("the frame after each (its scenery planted)", afterFrames);
        line("driving frames near floors that lay and plant nothing", nearFrames);
    }
    std::printf("  heap allocations: %.3f per steady frame, %.2f per floor frame\n",
                steadyCount == 0 ? 0.0 : static_cast<double>(steadyAllocs) / static_cast<double>(steadyCount),
                floorFrames.empty()
                    ? 0.0
                    : static_cast<double>(floorAllocs) / static_cast<double>(floorFrames.size()));
    return 0;
}
