#include "app/Program.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <thread>

#include "content/audio/GameSounds.h"
#include "content/scenes/GameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "platform/backend/BackendService.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/storage/PlatformLogBridge.h"
#include "services/user/RuntimeInitializer.h"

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

// Answers of the network arrive on worker threads; they are handed to the game once a frame, before Update.
class NetworkPump final : public engine::EngineSystem {
  public:
    void PollInput() override { platform::http::HttpClient::PumpDefault(); }
};

// The developer's wipe of every stored preference; asks first unless told yes.
int ResetData(const Options& options) {
    if (!options.yes) {
        std::cout << "Delete every stored preference (level, coins, skins, settings) in " << options.dataDir
                  << "? Type yes to confirm: " << std::flush;
        std::string answer;
        if (!std::getline(std::cin, answer) || answer != "yes") {
            std::cout << "Nothing was deleted.\n";
            return 1;
        }
    }
    engine::PlayerPrefs::DeleteAll();
    if (!engine::PlayerPrefs::Save()) return 1;
    std::cout << "Every stored preference in " << options.dataDir << " was deleted.\n";
    return 0;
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
    HyperCasual::RoutePlatformLogToEngine();
    engine::Application::SetPersistentDataPath(options.dataDir);
    engine::Application::SetHeadless(options.headless);
    engine::Debug::SetLogFile(options.dataDir + "/zandor.log");
    if (options.seed) engine::Random::InitState(*options.seed);
    std::string prefsError;
    if (!engine::PlayerPrefs::Open(options.dataDir, &prefsError)) {
        std::cerr << "zandor: " << prefsError << '\n';
        return 1;
    }
    if (options.resetData) {
        int code = ResetData(options);
        engine::PlayerPrefs::Close();
        return code;
    }

    std::string backendError;
    auto backend = platform::backend::BackendService::Start(
        options.backendUrl.empty() ? platform::backend::BackendService::kEmbedded : options.backendUrl,
        options.dataDir, &backendError);
    if (!backend) engine::Debug::LogWarning("statistics are off: " + backendError);

    engine::Runtime runtime;
    std::string inputError;
    auto input = engine::InputSystem::Create(nullptr, options.touch, &inputError);
    if (!input) {
        std::cerr << "zandor: --touch: " << inputError << '\n';
        return 2;
    }
    runtime.AddSystem(std::make_unique<NetworkPump>());
    runtime.AddSystem(std::move(input));
    runtime.AddSystem(std::make_unique<engine::PhysicsSystem>());
    runtime.AddSystem(engine::AudioSystem::Create(options.headless));
    content::RegisterGameSounds();
    HyperCasual::RuntimeInitializer::InitializeBeforeSceneLoad();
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
    platform::http::HttpClient::ShutdownDefault();
    backend.reset();
    engine::PlayerPrefs::Close();
    engine::Debug::SetLogFile("");
    return 0;
}

}  // namespace app
