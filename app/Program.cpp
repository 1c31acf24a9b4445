/*
 * Carries one run from parsed Options to exit code. RunProgram prepares the data folder, log and
 * preferences, starts the two services, fills a runtime with systems and loads a scene; RunFrames
 * then steps that runtime until something ends it and names the reason. Failures before the loop
 * return at once, except that a backend or settings service that does not start just logs a
 * warning. Failures after it change the exit code and let the remaining outputs be written. The
 * signal handler and the loop share nothing but stopSignal, which also supplies the exit code of
 * an interrupted run.
 */
#include "app/Program.h"

#include "app/FrameStats.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>
#include <thread>

#include "bot/BotFinger.h"
#include "bot/BotPilot.h"
#include "bot/ResultWatcher.h"
#include "bot/RunReport.h"
#include "bot/TouchRecorder.h"
#include "content/audio/GameSounds.h"
#include "content/course/CourseContent.h"
#include "content/course/CoursePreview.h"
#include "content/scenes/GameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "platform/backend/BackendService.h"
#include "platform/device/AddressOpener.h"
#include "platform/files/AtomicFile.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/gl/GlRenderServer.h"
#include "platform/render/null/NullRenderServer.h"
#include "platform/settings/SettingsService.h"
#include "platform/window/Window.h"
#include "progress/LevelManager.h"
#include "services/ads/GameAds.h"
#include "services/consent/ConsentManager.h"
#include "services/promotion/CrossPromotionAdManager.h"
#include "services/storage/PlatformLogBridge.h"
#include "services/user/RuntimeInitializer.h"
#include "ui/localization/DeviceLocale.h"

namespace app {

namespace {
// The fixed step of headless frames, and the first step of a windowed run.
constexpr double kFrameSeconds = 1.0 / 60.0;

// An interrupt or a termination ends the frame loop at the next frame, so the report still gets written.
std::atomic<int> stopSignal{0};

// Stores the number and nothing more, since a handler can interrupt code that holds a lock, where
// printing or allocating could deadlock.
extern "C" void OnStopSignal(int signal) {
    stopSignal.store(signal);
}

void CatchStopSignals() {
    // Zeroed flags keep the handler installed after the first signal; a second one just overwrites
    // the number.
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Writes to stderr itself instead of calling Stop, as it runs before the log file is set.
bool PrepareDataDir(const std::string& dir) {
    if (platform::files::FileResult made = platform::files::EnsureDirectory(dir); !made) {
        std::cerr << "zandor: cannot use the data folder '" << dir << "': " << made.error << '\n';
        return false;
    }
    return true;
}

// A failure that stops the program: on stderr, and in the log file too (once there is one), where a
// player's report will find it.
int Stop(int code, const std::string& message) {
    std::cerr << "zandor: " << message << '\n';
    engine::Debug::LogErrorToFile("zandor: " + message);
    // The code is handed back so a caller can return it, or store it and carry on as the steps
    // after the loop do.
    return code;
}

// Answers of the network arrive on worker threads; they are handed to the game once a frame, before Update.
class NetworkPump final : public engine::EngineSystem {
  public:
    void PollInput() override { platform::http::HttpClient::PumpDefault(); }
};

// The developer's wipe of every stored preference; asks first unless told yes.
int ResetData(const Options& options) {
    // Needs the preferences open, and leaves closing them to RunProgram.
    if (!options.yes) {
        std::cout << "Delete every stored preference (level, coins, skins, settings) in " << options.dataDir
                  << "? Type yes to confirm: " << std::flush;
        std::string answer;
        // Anything but exactly yes keeps the data, including y, Yes and an input that has ended.
        if (!std::getline(std::cin, answer) || answer != "yes") {
            std::cout << "Nothing was deleted.\n";
            return 1;
        }
    }
    engine::PlayerPrefs::DeleteAll();
    // DeleteAll is followed by Save, and success is announced only if that worked.
    if (!engine::PlayerPrefs::Save()) return 1;
    std::cout << "Every stored preference in " << options.dataDir << " was deleted.\n";
    return 0;
}

// Headless frames are exact simulated 1/60 s steps, as fast as the machine goes, unless paced. A window,
// when there is one, is shown at its own pace and steps by the real time that passed.
// Answers why the loop ended: "frames", "window", "signal" or "quit".
std::string RunFrames(engine::Runtime& runtime, platform::Window* window, engine::RenderSystem* render,
                      const Options& options, FrameStats* stats) {
    using Clock = std::chrono::steady_clock;
    const bool exactFrames = options.headless;
    auto next = Clock::now();
    auto last = Clock::now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        // Checked before the step, so a signal caught during start-up ends the run with no frame
        // simulated.
        if (stopSignal.load() != 0) return "signal";
        if (window && !window->PollEvents()) return "window";
        // Frames count from 0: with --frames 10 the picture is requested at frame 9, ahead of the
        // Step that runs it. render is not tested, so a caller must pass one whenever a screenshot
        // is set.
        if (!options.screenshot.empty() && frame == options.frames - 1)
            render->RequestScreenshot(options.screenshot);
        double dt = kFrameSeconds;
        if (!exactFrames) {
            auto now = Clock::now();
            // The first frame has no predecessor to measure from, so it takes a nominal 1/60 s.
            dt = frame == 0 ? kFrameSeconds : std::chrono::duration<double>(now - last).count();
            last = now;
        }
        runtime.Step(dt);
        // Costs are read right after Step and before the quit test, so the frame that asks to quit
        // is counted too.
        if (stats) stats->Add(runtime.lastFrameCosts());
        if (runtime.quitRequested()) return "quit";
        if (exactFrames && options.realtime) {
            // The deadline moves by a fixed amount and not from the present time, so a late frame
            // is made up for. If frame 0 takes 20 ms, its deadline of 16.667 ms has passed and
            // there is no sleep; frame 1 then has 13.334 ms left until 33.334 ms.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    return "frames";
}

}  // namespace

// The device's language and region: the command line's, else the user's locale.
static void ApplyDeviceLocale(const Options& options) {
    const std::optional<std::string> tag = Orvik::DeviceLocale::EnvironmentTag();
    // The tag may be absent: the language then falls back to en.
    const std::string language = options.lang.empty() ? tag.value_or("en") : options.lang;
    Orvik::DeviceLocale::SetLanguage(Orvik::DeviceLocale::LanguageFromTag(language));
    // --lang alone does not affect the region, which still comes from the locale. With neither
    // --region nor a locale tag it stays empty.
    const std::string region =
        options.region.empty() && tag ? Orvik::DeviceLocale::RegionFromTag(*tag) : options.region;
    Orvik::DeviceLocale::SetRegion(region);
}

int RunProgram(const Options& options) {
    // Taken first so that the report's wall time includes the set-up.
    const auto wallStart = std::chrono::steady_clock::now();
    if (!PrepareDataDir(options.dataDir)) return 1;
    CatchStopSignals();
    HyperCasual::RoutePlatformLogToEngine();
    engine::Application::SetPersistentDataPath(options.dataDir);
    engine::Application::SetHeadless(options.headless);
    engine::Debug::SetLogFile(options.dataDir + "/zandor.log");
    if (options.seed) engine::Random::InitState(*options.seed);
    ApplyDeviceLocale(options);
    std::string prefsError;
    // Opened before the reset branch and the services below, after the folder is known to exist.
    if (!engine::PlayerPrefs::Open(options.dataDir, &prefsError)) return Stop(1, prefsError);
    if (options.resetData) {
        int code = ResetData(options);
        engine::PlayerPrefs::Close();
        return code;
    }

    std::string backendError;
    auto backend = platform::backend::BackendService::Start(
        options.backendUrl.empty() ? platform::backend::BackendService::kEmbedded : options.backendUrl,
        options.dataDir, &backendError);
    // A null backend is not fatal: the run goes on without statistics.
    if (!backend)
        engine::Debug::LogWarning("statistics are off: " + backendError);
    else
        engine::Debug::Log(std::string("statistics backend: ") +
                           (backend->embeddedServer() ? "embedded at " : "") + backend->url());
    std::string settingsError;
    auto settings = platform::settings::SettingsService::Start(
        options.settingsUrl.empty() ? platform::settings::SettingsService::kEmbedded : options.settingsUrl,
        &settingsError);
    if (!settings) engine::Debug::LogWarning("ad settings are the stored ones: " + settingsError);
    // Exact frames: the ads arrive at the same frames on every run of a seed.
    HyperCasual::Ads::GameAds::SetLockstep(options.headless && !options.realtime);
    // Nobody sits at a headless run to see a browser open.
    platform::device::AddressOpener::SetLaunching(!options.headless);

    // The window outlives the runtime and every system that draws into it or listens to it.
    std::unique_ptr<platform::Window> window;
    // Three cases: a normal run gets a visible window, a headless one with a screenshot an
    // offscreen window, and a headless one without a screenshot none.
    if (!options.headless || !options.screenshot.empty()) {
        platform::WindowConfig config;
        config.offscreen = options.headless;
        std::string windowError;
        window = platform::Window::Create(config, &windowError);
        if (!window)
            return Stop(1, std::string("cannot open ") +
                               (options.headless ? "an offscreen window" : "a window") + ": " + windowError +
                               (options.headless ? "" : " (try --headless)"));
    }

    engine::Runtime runtime;
    std::unique_ptr<engine::InputSystem> input;
    // The autopilot's own random (its mistakes) follows the seed; the game's random is left to the game.
    bot::BotPilot pilot(options.botSkill, options.seed.value_or(1));
    if (options.bot) {
        input =
            engine::InputSystem::Create(window.get(), [&pilot](std::unique_ptr<platform::InputSource> inner) {
                return std::make_unique<bot::BotFinger>(pilot, std::move(inner));
            });
    } else {
        std::string inputError;
        input = engine::InputSystem::Create(window.get(), options.touch, &inputError);
        if (!input) return Stop(2, "--touch: " + inputError);
    }
    runtime.AddSystem(std::make_unique<NetworkPump>());
    runtime.AddSystem(std::move(input));
    // The runtime owns the system; this plain pointer is kept to write the file after the loop,
    // and null means no recording was asked for.
    bot::TouchRecorder* recorder =
        options.record.empty() ? nullptr : runtime.AddSystem(std::make_unique<bot::TouchRecorder>());
    bot::RunReport report;
    // The course preview has no run to watch (and the watcher would look for one every frame).
    bot::ResultWatcher* watcher =
        options.previewCourse
            ? nullptr
            : runtime.AddSystem(std::make_unique<bot::ResultWatcher>(report, options.levels));
    runtime.AddSystem(std::make_unique<engine::PhysicsSystem>());
    runtime.AddSystem(engine::AudioSystem::Create(options.headless));
    engine::RenderSystem* render = nullptr;
    if (window) {
        std::string renderError;
        auto server = platform::render::CreateGlRenderServer(*window, &renderError);
        if (!server) return Stop(1, "cannot start the renderer: " + renderError);
        render = runtime.AddSystem(std::make_unique<engine::RenderSystem>(std::move(server), window.get()));
    } else {
        // A null server still gives a RenderSystem, so render is set on both branches and later
        // code uses it unchecked.
        render = runtime.AddSystem(
            std::make_unique<engine::RenderSystem>(std::make_unique<platform::render::NullRenderServer>()));
        // Nobody looks at a headless run that saves no picture: its frames are simulated, not drawn.
        render->SetDrawing(false);
    }
    Orvik::LevelManager::SetSessionLevel(options.level);
    content::RegisterGameSounds();
    HyperCasual::RuntimeInitializer::SetConsentInitializer(
        [] { HyperCasual::Consent::ConsentManager::Instance(); });
    HyperCasual::RuntimeInitializer::SetCrossPromotionInitializer([] {
        if (HyperCasual::Promotion::CrossPromotionAdManager::SettingsExist())
            HyperCasual::Promotion::CrossPromotionAdManager::Instance();
    });
    HyperCasual::RuntimeInitializer::InitializeBeforeSceneLoad();
    content::CourseContent::Register();
    content::RegisterGameScene();
    if (options.previewCourse) {
        content::CoursePreview::RegisterScene(*options.previewCourse);
        if (!runtime.scenes().LoadNow(content::CoursePreview::SceneName)) return 1;
    } else if (!runtime.scenes().LoadNow(content::kGameSceneName)) {
        return 1;
    }

    std::optional<FrameStats> stats;
    if (options.stats) {
        // Without a frame limit this passes -1, and FrameStats reserves 36000 entries per vector
        // instead.
        stats.emplace(options.frames);
        runtime.SetMeasuring(true);
    }
    std::string stoppedBy = RunFrames(runtime, window.get(), render, options, stats ? &*stats : nullptr);
    if (stats) stats->Print(std::cout);
    // RunFrames sees only a quit request; the watcher tells whether the level limit was reached.
    if (stoppedBy == "quit" && watcher && watcher->limitReached()) stoppedBy = "levels";
    int code = 0;
    if (recorder) {
        // The code is stored, not returned, so a failed recording does not cost the report.
        if (const std::string error = recorder->Write(options.record); !error.empty())
            code = Stop(1, "the recording " + options.record + " was not written: " + error);
    }
    if (!options.report.empty()) {
        bot::RunFacts facts;
        facts.seed = options.seed;
        facts.version = kVersion;
        facts.player = options.bot ? "bot" : (options.touch.empty() ? "person" : "touch");
        facts.botSkill = options.botSkill;
        facts.stoppedBy = stoppedBy;
        facts.framesRun = engine::Time::frameCount();
        facts.simulatedSecondsRun = static_cast<double>(engine::Time::unscaledTime()) +
                                    static_cast<double>(engine::Time::unscaledDeltaTime());
        facts.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (const std::string error = report.Write(options.report, facts); !error.empty())
            code = Stop(1, "the report " + options.report + " was not written: " + error);
    }
    if (!options.screenshot.empty()) {
        if (render->screenshotStatus() == engine::RenderSystem::ScreenshotStatus::Saved) {
            engine::Debug::Log("zandor: saved the screenshot " + options.screenshot);
        } else {
            // A run that ends early, say at frame 200 of 600, leaves no error text, and the
            // message names that reason instead.
            code = Stop(1, "the screenshot " + options.screenshot + " was not saved: " +
                               (render->screenshotError().empty() ? "the run ended before that frame"
                                                                  : render->screenshotError()));
        }
    }
    engine::Debug::Log("zandor: stopped after " + std::to_string(engine::Time::frameCount()) + " frames");
    // Follows the shell's convention: SIGINT, 2, gives 130 and SIGTERM, 15, gives 143. An earlier
    // failed write keeps its 1.
    if (stoppedBy == "signal" && code == 0) code = 128 + stopSignal.load();
    // The HTTP client stops before the services, and the log file is closed last so the earlier
    // steps can still write to it.
    platform::http::HttpClient::ShutdownDefault();
    backend.reset();
    settings.reset();
    engine::PlayerPrefs::Close();
    engine::Debug::SetLogFile("");
    return code;
}

}  // namespace app
