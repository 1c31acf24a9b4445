// Frame time and draw calls of a course-like scene at 540 x 960: on the GL server (offscreen window;
// skipped without a display) and on the null server (the CPU side alone: culling, sorting, geometry).
// ZANDOR_RENDER_BENCH_SCREENSHOT=file.png saves the GL benchmark's last frame for a look.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/common/AllocationCounter.h"
#include "bench/render/CourseScene.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "platform/render/RenderServer.h"
#include "platform/render/gl/GlRenderServer.h"
#include "platform/render/null/NullRenderServer.h"
#include "platform/window/Window.h"

namespace {

// Copies the figures of the last rendered frame into the counters; they are not averages over the
// run. Call it before rendering anything that should not be reported.
void Report(benchmark::State& state, engine::RenderSystem& rs, const zandor_bench::CourseScene& scene) {
    const auto& stats = rs.lastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["mesh_draws"] = stats.meshDraws;
    state.counters["instances"] = stats.meshInstances;
    state.counters["batches"] = stats.dynamicBatches;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["visible"] = rs.lastVisibleRenderers();
    state.counters["renderers"] = scene.renderers;
}

// Times whole frames through the GL server. A missing window or server ends the benchmark as
// skipped, with the error text, before any scene is built.
void BM_CourseFrameGl(benchmark::State& state) {
    platform::WindowConfig config;
    config.offscreen = true;
    std::string error;
    auto window = platform::Window::Create(config, &error);
    if (!window) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    auto server = platform::render::CreateGlRenderServer(*window, &error);
    if (!server) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Declared after the window so that it is destroyed first: the render system inside it holds a
    // plain pointer to that window.
    engine::Runtime runtime;
    auto* rs = runtime.AddSystem(std::make_unique<engine::RenderSystem>(std::move(server), window.get()));
    const auto scene = zandor_bench::BuildCourse();
    runtime.RunFrames(30);  // uploads done, smoke under way
    for (auto _ : state) runtime.Step(1.0 / 60.0);
    Report(state, *rs, scene);
    // The shot costs one extra frame, taken after the timed loop and after Report, so it changes
    // neither the time nor the counters. A shot that isn't saved marks the benchmark as failed.
    if (const char* shot = std::getenv("ZANDOR_RENDER_BENCH_SCREENSHOT")) {
        rs->RequestScreenshot(shot);
        runtime.Step(1.0 / 60.0);
        if (rs->screenshotStatus() != engine::RenderSystem::ScreenshotStatus::Saved)
            state.SkipWithError(rs->screenshotError().c_str());
    }
}
BENCHMARK(BM_CourseFrameGl)->Unit(benchmark::kMillisecond);

// The same scene and step without a window, so it also runs where there is no display.
void BM_CourseFrameHeadless(benchmark::State& state) {
    engine::Runtime runtime;
    auto* rs = runtime.AddSystem(
        std::make_unique<engine::RenderSystem>(std::make_unique<platform::render::NullRenderServer>()));
    const auto scene = zandor_bench::BuildCourse();
    runtime.RunFrames(30);
    // Read after the scene is built and the warm-up frames have run, which keeps their allocations
    // out of the figure.
    const uint64_t before = zandor_bench::AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        runtime.Step(1.0 / 60.0);
        ++frames;
    }
    Report(state, *rs, scene);
    // The frame count is checked first, since a run without a single iteration would divide by
    // zero.
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(zandor_bench::AllocationCount() - before) / frames : 0.0;
}
BENCHMARK(BM_CourseFrameHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
