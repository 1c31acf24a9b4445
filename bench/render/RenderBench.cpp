// Frame time and draw calls of a course-like scene at 540 x 960: on the GL server (offscreen window;
// skipped without a display) and on the null server (the CPU side alone: culling, sorting, geometry).
// ZANDOR_RENDER_BENCH_SCREENSHOT=file.png saves the GL benchmark's last frame for a look.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/common/AllocationCounter.h"
#include "bench/render/CourseScene.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/render/RenderServer.h"
#include "platform/render/gl/GlRenderServer.h"
#include "platform/render/null/NullRenderServer.h"
#include "platform/window/Window.h"

namespace {

// Each benchmark sets up a Runtime with a RenderSystem, fills it with a scene, runs 30 frames to
// settle, then times one 1/60 s Step per iteration. Report copies the render system's figures into
// the benchmark's counters; it is called once the timed loop has ended, so the numbers describe
// the last frame, not a sum or an average. The interface benchmark does without Report and counts
// allocations per frame instead.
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

void BM_CourseFrameGl(benchmark::State& state) {
    platform::WindowConfig config;
    config.offscreen = true;
    std::string error;
    auto window = platform::Window::Create(config, &error);
    // SkipWithError only marks the run, so the return is needed to keep the setup from going on
    // with a null window. The same holds for the server below.
    if (!window) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    auto server = platform::render::CreateGlRenderServer(*window, &error);
    if (!server) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Declared after the window, and so destroyed before it: the render system is given only a
    // plain pointer to the window.
    engine::Runtime runtime;
    auto* rs = runtime.AddSystem(std::make_unique<engine::RenderSystem>(std::move(server), window.get()));
    const auto scene = zandor_bench::BuildCourse();
    runtime.RunFrames(30);  // uploads done, smoke under way
    // The step is fixed, so each iteration advances the game by the same time however long the
    // frame really took.
    for (auto _ : state) runtime.Step(1.0 / 60.0);
    Report(state, *rs, scene);
    // Asked for after Report, so the extra frame that the capture needs is in neither the timing
    // nor the counters.
    if (const char* shot = std::getenv("ZANDOR_RENDER_BENCH_SCREENSHOT")) {
        rs->RequestScreenshot(shot);
        runtime.Step(1.0 / 60.0);
        if (rs->screenshotStatus() != engine::RenderSystem::ScreenshotStatus::Saved)
            state.SkipWithError(rs->screenshotError().c_str());
    }
}
BENCHMARK(BM_CourseFrameGl)->Unit(benchmark::kMillisecond);

// Runs the same course with the same warm-up and step as the GL benchmark, but hands the render
// system no window.
void BM_CourseFrameHeadless(benchmark::State& state) {
    engine::Runtime runtime;
    auto* rs = runtime.AddSystem(
        std::make_unique<engine::RenderSystem>(std::make_unique<platform::render::NullRenderServer>()));
    const auto scene = zandor_bench::BuildCourse();
    runtime.RunFrames(30);
    // Read after the warm-up, so that building the course and its first 30 frames stay out of the
    // count.
    const uint64_t before = zandor_bench::AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        runtime.Step(1.0 / 60.0);
        ++frames;
    }
    Report(state, *rs, scene);
    // The counter is a running total, hence the difference: 1200 more over 400 frames gives 3.
    // With no frames run it reports 0 rather than dividing by zero.
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(zandor_bench::AllocationCount() - before) / frames : 0.0;
}
BENCHMARK(BM_CourseFrameHeadless)->Unit(benchmark::kMicrosecond);

// The in-run interface repainted with nothing changed: a score, a level gauge with its numbers, a hold
// gauge filling, an outlined caption. Drawn every frame over the null server; text laid out once.
void BM_InterfaceRepaint(benchmark::State& state) {
    using namespace engine;
    Screen::SetSize(540, 960);
    Runtime runtime;
    runtime.AddSystem(std::make_unique<RenderSystem>(std::make_unique<platform::render::NullRenderServer>()));
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    // Makes a child of the canvas with both anchors at the middle, so positions are offsets from
    // the centre and may be negative.
    auto node = [&](const char* name, Vector2 position, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(canvasObject->transform(), false);
        RectTransform* r = RectTransform::Of(go);
        r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(position);
        return go;
    };
    auto text = [&](const char* name, Vector2 position, const char* value, bool outline) {
        auto* t = node(name, position, {400, 80})->AddComponent<Text>();
        t->SetText(value);
        t->SetFontSize(40);
        t->outline = outline;
        return t;
    };
    node("Panel", {0, 400}, {540, 160})->AddComponent<Image>()->color = {0, 0, 0, 0.4f};
    text("Score", {0, 420}, "12345", true);
    text("Level", {0, 360}, "LEVEL 12", false);
    // Ten blocks 50 apart, from x = -225 at i = 0 to 225 at i = 9, centred on 0; at 40 wide they
    // leave gaps of 10.
    for (int i = 0; i < 10; ++i)
        node("Block", {-225.0f + 50.0f * static_cast<float>(i), 300}, {40, 16})->AddComponent<Image>();
    auto* hold = node("Hold", {0, -300}, {300, 30})->AddComponent<Image>();
    hold->type = Image::Type::Filled;
    text("Caption", {0, 0}, "NEAR MISS!", true);
    runtime.RunFrames(30);
    const uint64_t before = zandor_bench::AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        // Goes 0, 1/60, up to 59/60, then back to 0 at frame 60, so consecutive timed frames never
        // set the same amount.
        hold->SetFillAmount(static_cast<float>(frames % 60) / 60.0f);
        runtime.Step(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(zandor_bench::AllocationCount() - before) / static_cast<double>(frames)
               : 0.0;
}
BENCHMARK(BM_InterfaceRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main(), which has to be a global function, so it stands outside the unnamed namespace.
BENCHMARK_MAIN();
