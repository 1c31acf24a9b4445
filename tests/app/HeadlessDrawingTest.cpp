// Drawing is only looking: the game scene run headless with its frames drawn (over the null server) and
// not drawn at all goes through the same states, frame for frame.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "content/audio/GameSounds.h"
#include "content/course/CourseContent.h"
#include "content/scenes/GameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/null/NullRenderServer.h"
#include "services/user/RuntimeInitializer.h"

namespace {

using namespace engine;

constexpr int kFrames = 420;

uint64_t Mix(uint64_t h, uint64_t v) {
    return (h ^ v) * 1099511628211ull;
}
uint64_t Mix(uint64_t h, float f) {
    return Mix(h, static_cast<uint64_t>(std::bit_cast<uint32_t>(f)));
}

// Which objects there are, whether they are active, and where everything is.
uint64_t Fingerprint(const Runtime& runtime) {
    uint64_t h = 14695981039346656037ull;
    for (const GameObject* go : runtime.sceneObjects()) {
        h = Mix(h, static_cast<uint64_t>(go->activeInHierarchy()));
        for (char c : go->name()) h = Mix(h, static_cast<uint64_t>(c));
        const Vector3 p = go->transform()->position();
        const Quaternion q = go->transform()->rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) h = Mix(h, f);
    }
    return h;
}

// One run of the game scene with a finger on the screen; one fingerprint per frame.
std::vector<uint64_t> Run(bool drawing, const std::string& dataDir) {
    std::filesystem::create_directories(dataDir);
    Application::SetPersistentDataPath(dataDir);
    Application::SetHeadless(true);
    Random::InitState(7);
    std::string error;
    if (!PlayerPrefs::Open(dataDir, &error)) return {};
    Runtime runtime;
    runtime.AddSystem(InputSystem::Create(nullptr, "down@0.5,up@2.5,down@3.0", &error));
    runtime.AddSystem(std::make_unique<PhysicsSystem>());
    runtime.AddSystem(AudioSystem::Create(true));
    auto* render = runtime.AddSystem(
        std::make_unique<RenderSystem>(std::make_unique<platform::render::NullRenderServer>()));
    render->SetDrawing(drawing);
    content::RegisterGameSounds();
    HyperCasual::RuntimeInitializer::InitializeBeforeSceneLoad();
    content::CourseContent::Register();
    content::RegisterGameScene();
    if (!runtime.scenes().LoadNow(content::kGameSceneName)) return {};
    std::vector<uint64_t> prints;
    for (int i = 0; i < kFrames; ++i) {
        runtime.Step(1.0 / 60.0);
        prints.push_back(Fingerprint(runtime));
    }
    return prints;
}

// In a child process of its own, so that nothing one run leaves in the process reaches the other.
std::vector<uint64_t> RunApart(bool drawing, const std::string& dataDir) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::vector<uint64_t> prints = Run(drawing, dataDir);
        const size_t bytes = prints.size() * sizeof(uint64_t);
        const bool ok = write(fds[1], prints.data(), bytes) == static_cast<ssize_t>(bytes);
        close(fds[1]);
        _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    std::vector<uint64_t> prints(kFrames);
    size_t got = 0;
    const size_t want = prints.size() * sizeof(uint64_t);
    auto* out = reinterpret_cast<char*>(prints.data());
    while (got < want) {
        const ssize_t n = read(fds[0], out + got, want - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != want || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return prints;
}

TEST(HeadlessDrawing, GameRunsTheSameFramesWithAndWithoutDrawing) {
    const auto dir = std::filesystem::temp_directory_path() / ("zandor-drawing-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const std::vector<uint64_t> drawn = RunApart(true, (dir / "drawn").string());
    const std::vector<uint64_t> undrawn = RunApart(false, (dir / "undrawn").string());
    std::filesystem::remove_all(dir);
    ASSERT_EQ(drawn.size(), static_cast<size_t>(kFrames)) << "the drawn run did not finish";
    ASSERT_EQ(undrawn.size(), static_cast<size_t>(kFrames)) << "the undrawn run did not finish";
    // The run must have something going on for the comparison to mean anything.
    EXPECT_NE(drawn.front(), drawn.back());
    for (int i = 0; i < kFrames; ++i) ASSERT_EQ(drawn[i], undrawn[i]) << "first difference at frame " << i + 1;
}

}  // namespace
