#include "app/Program.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <thread>

#include "content/scenes/GameScene.h"
#include "engine/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace app {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;

bool PrepareDataDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        std::cerr << "zandor: cannot use the data folder '" << dir
                  << "': " << (ec ? ec.message() : "not a folder") << '\n';
        return false;
    }
    return true;
}

// Headless frames are exact simulated 1/60 s steps, as fast as the machine goes, unless paced.
void RunHeadless(engine::Runtime& runtime, const Options& options) {
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        runtime.Step(kFrameSeconds);
        if (runtime.quitRequested()) break;
        if (options.realtime) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
}
}  // namespace

int RunProgram(const Options& options) {
    if (!PrepareDataDir(options.dataDir)) return 1;
    engine::Application::SetPersistentDataPath(options.dataDir);
    engine::Application::SetHeadless(options.headless);
    engine::Debug::SetLogFile(options.dataDir + "/zandor.log");
    if (options.seed) engine::Random::InitState(*options.seed);
    std::string prefsError;
    if (!engine::PlayerPrefs::Open(options.dataDir, &prefsError)) {
        std::cerr << "zandor: " << prefsError << '\n';
        return 1;
    }

    engine::Runtime runtime;
    content::RegisterGameScene();
    if (!runtime.scenes().LoadNow(content::kGameSceneName)) return 1;

    if (!options.headless) {
        engine::Debug::LogWarning("this build has no window yet; running headless in real time");
        Options paced = options;
        paced.realtime = true;
        RunHeadless(runtime, paced);
    } else {
        RunHeadless(runtime, options);
    }
    engine::Debug::Log("zandor: stopped after " + std::to_string(engine::Time::frameCount()) + " frames");
    engine::PlayerPrefs::Close();
    engine::Debug::SetLogFile("");
    return 0;
}

}  // namespace app
