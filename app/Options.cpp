/*
 * Turns argv into Options in stages: the options are bound to fields or locals, CLI11 parses and
 * applies its own checks, then ParseOptions tests ranges and combinations that need several values
 * at once. The output files are probed and a touch script is loaded and parsed last, so a bad
 * value stops the program before a run starts. A refusal found after parsing prints its reason to
 * stderr and returns 2. Fields of the result may already be filled in by then, so a caller must
 * use them only after -1.
 */
#include "app/Options.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/files/AtomicFile.h"
#include "platform/input/TouchScript.h"

namespace app {

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset, else the folder would become /zandor at
    // the root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zandor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/zandor";
    // With neither variable the folder is relative, so it depends on the directory the program is
    // started in.
    return "zandor-data";
}

// Looks at the scheme, which must be in lower case, and at the first character after it. An
// address that stops after the two slashes, or goes on with a third slash or a colon, is refused.
bool IsBackendUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix(scheme);
        // The length test comes first, so that reading the character after the prefix stays inside
        // the text.
        if (url.size() <= prefix.size() || url.compare(0, prefix.size(), prefix) != 0) continue;
        const char host = url[prefix.size()];
        return host != '/' && host != ':' && host != '?' && host != '#';
    }
    return false;
}

namespace {

// A file the run writes at its end (report, recording) must be writable now: finding out after an hour of
// play would lose the hour. Empty when it is, else what is wrong.
std::string CheckOutputFile(const std::string& path) {
    namespace fs = std::filesystem;
    // The error_code overloads report a failed lookup as false instead of throwing.
    std::error_code ec;
    const fs::path target(path);
    // A path ending in a slash has an empty filename, so out/ is refused even where no such folder
    // exists.
    if (target.filename().empty() || fs::is_directory(target, ec))
        return "'" + path + "' is a folder, not a file";
    // A bare name such as run.json has no parent path and lands in the working directory.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return "the folder '" + folder.string() + "' does not exist";
    // Creating or renaming an entry needs both write and search permission on the folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "the folder '" + folder.string() + "' is not writable";
    if (fs::exists(target, ec)) {
        if (!fs::is_regular_file(target, ec)) return "'" + path + "' is not a regular file";
        // The write replaces the file by a rename, which a read-only file would not stop: ask its modes.
        const fs::perms perms = fs::status(target, ec).permissions();
        // access() grants root a write whatever the modes say, so the owner's write bit is tested
        // as well.
        if (::access(target.c_str(), W_OK) != 0 || (perms & fs::perms::owner_write) == fs::perms::none)
            return "'" + path + "' is read-only";
    }
    return {};
}

// A touch script is at most this long; a recording of hours of play stays far below it.
constexpr size_t kMaxTouchFileBytes = 16u << 20;

}  // namespace

int ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Zandor: hold to drive across the traffic, let go to brake."};
    cli.set_version_flag("--version", std::string("zandor ") + kVersion);
    cli.add_flag("--headless", out.headless, "no window, no sound device, no GPU; exact frames of 1/60 s");
    cli.add_flag("--realtime", out.realtime, "with --headless: pace frames by the wall clock");
    // The Option pointers are kept for count(), which tells a value the user gave from a default:
    // an explicit -1 is refused below, though -1 is also the field's default.
    CLI::Option* framesOpt = cli.add_option("--frames", out.frames, "stop after N frames");
    CLI::Option* dataDirOpt =
        cli.add_option("--data-dir", out.dataDir, "where preferences, object storage and logs live");
    // Parsed into a local because 0 is a valid seed: out.seed stays without a value unless the
    // option was given.
    uint32_t seed = 0;
    CLI::Option* seedOpt = cli.add_option(
        "--seed", seed, "seed the engine's random, for reproducible courses (0 to 4294967295)");
    CLI::Option* backendOpt =
        cli.add_option("--backend-url", out.backendUrl,
                       "statistics backend address (http or https); default: the embedded one");
    CLI::Option* settingsOpt =
        cli.add_option("--settings-url", out.settingsUrl,
                       "ad settings server address (http or https); default: the embedded one");
    CLI::Option* touchOpt = cli.add_option("--touch", out.touch,
                                           "scripted finger in game seconds, e.g. down@1.0,up@2.5 (a "
                                           "position: down@1.0:270,480); @FILE reads one");
    cli.add_option("--screenshot", out.screenshot,
                   "with --frames N: save frame N as PNG (windowed or offscreen)");
    cli.add_flag("--reset-data", out.resetData,
                 "delete every stored preference in the data folder, then exit");
    cli.add_flag("--yes", out.yes, "with --reset-data: do not ask for confirmation");
    cli.add_flag("--stats", out.stats,
                 "at exit, print each frame's CPU time (p50, p95, p99, max) in logic, physics and drawing");
    cli.add_option("--lang", out.lang, "the device's language: en, ja or zh (Simplified Chinese)")
        ->check(CLI::IsMember({"en", "ja", "zh"}));
    cli.add_option("--region", out.region, "the device's country as two letters, e.g. JP or DE")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                // isalpha is undefined for negative char values, hence the casts. The letters keep
                // their case.
                const bool ok = value.size() == 2 && std::isalpha(static_cast<unsigned char>(value[0])) &&
                                std::isalpha(static_cast<unsigned char>(value[1]));
                return ok ? std::string() : "needs a two-letter country code, not '" + value + "'";
            },
            "CC"));
    int previewLevel = 0;
    CLI::Option* previewOpt = cli.add_option(
        "--preview-course", previewLevel,
        "fly the camera along the course of LEVEL (counted from 0) as it is laid, before any car exists");
    CLI::Option* botOpt = cli.add_flag(
        "--bot", out.bot, "the autopilot plays: holds, and lets go when traffic would hit the car");
    double botSkill = 1.0;
    CLI::Option* skillOpt =
        cli.add_option("--bot-skill", botSkill,
                       "with --bot: 1 plays perfectly, lower adds reaction delay and mistakes (0 to 1)");
    CLI::Option* levelsOpt = cli.add_option(
        "--levels", out.levels, "stop after N level results (a clear, or a failure not continued)");
    int startLevel = 0;
    CLI::Option* levelOpt =
        cli.add_option("--level", startLevel,
                       "start at level L (counted from 0) for this run; stored only once it is cleared");
    cli.add_option("--report", out.report, "at exit write the run's results as JSON to FILE");
    cli.add_option("--record", out.record, "at exit write the run's finger as a touch script to FILE");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version also arrive as a ParseError; exit() prints their text and returns
        // 0, and for a real mistake a non-zero code.
        return cli.exit(e);
    }
    if (framesOpt->count() > 0 && out.frames < 1) {
        std::cerr << "--frames: needs a whole number of frames of at least 1, not " << out.frames << '\n';
        return 2;
    }
    // Without --frames the field is still -1, so this also catches an option left out.
    if (!out.screenshot.empty() && out.frames < 1) {
        std::cerr << "--screenshot: needs --frames N to say which frame to save\n";
        return 2;
    }
    if (previewOpt->count() > 0) {
        if (previewLevel < 0 || previewLevel > 9998) {
            std::cerr << "--preview-course: needs a level from 0 to 9998, not " << previewLevel << '\n';
            return 2;
        }
        out.previewCourse = previewLevel;
    }
    // An empty folder would silently fall back to the shared default one.
    if (dataDirOpt->count() > 0 && out.dataDir.empty()) {
        std::cerr << "--data-dir: needs a folder, not an empty text\n";
        return 2;
    }
    // An explicitly empty address fails IsBackendUrl, so it cannot pass for the default.
    if (backendOpt->count() > 0 && out.backendUrl != "embedded" && !IsBackendUrl(out.backendUrl)) {
        std::cerr << "--backend-url: needs an http:// or https:// address with a host (or embedded), not '"
                  << out.backendUrl << "'\n";
        return 2;
    }
    if (settingsOpt->count() > 0 && out.settingsUrl != "embedded" && !IsBackendUrl(out.settingsUrl)) {
        std::cerr << "--settings-url: needs an http:// or https:// address with a host (or embedded), not '"
                  << out.settingsUrl << "'\n";
        return 2;
    }
    if (skillOpt->count() > 0) {
        if (!botOpt->count()) {
            std::cerr << "--bot-skill: needs --bot\n";
            return 2;
        }
        // NaN compares false with both bounds, so isfinite has to catch it.
        if (!std::isfinite(botSkill) || botSkill < 0 || botSkill > 1) {
            std::cerr << "--bot-skill: needs a number from 0 to 1, not " << botSkill << '\n';
            return 2;
        }
        out.botSkill = static_cast<float>(botSkill);
    }
    // The default 0 means no limit, yet a typed 0 is refused here.
    if (levelsOpt->count() > 0 && (out.levels < 1 || out.levels > kMaxLevelsOption)) {
        std::cerr << "--levels: needs a number of results from 1 to " << kMaxLevelsOption << ", not "
                  << out.levels << '\n';
        return 2;
    }
    if (levelOpt->count() > 0) {
        if (startLevel < 0 || startLevel > 9998) {
            std::cerr << "--level: needs a level from 0 to 9998, not " << startLevel << '\n';
            return 2;
        }
        out.level = startLevel;
    }
    if (out.bot && touchOpt->count() > 0) {
        std::cerr << "--bot and --touch: only one finger can play; choose one\n";
        return 2;
    }
    // Tests whether a course is present, not its number, since course 0 is valid.
    if (out.previewCourse && (out.bot || levelsOpt->count() > 0 || levelOpt->count() > 0)) {
        std::cerr << "--preview-course: flies the camera only; it cannot be combined with --bot, --levels "
                     "or --level\n";
        return 2;
    }
    for (const auto& [name, path] :
         {std::pair<const char*, const std::string*>{"--report", &out.report}, {"--record", &out.record}}) {
        if (path->empty()) continue;
        if (const std::string why = CheckOutputFile(*path); !why.empty()) {
            std::cerr << name << ": cannot write there: " << why << '\n';
            return 2;
        }
    }
    // RunProgram writes the recording before the report, so one shared file would end up holding
    // just the report.
    if (!out.report.empty() && out.report == out.record) {
        std::cerr << "--report and --record: need two different files\n";
        return 2;
    }
    if (!out.touch.empty() && out.touch[0] == '@') {
        const std::string file = out.touch.substr(1);
        std::error_code ec;
        // The size is asked first so that an oversized file is not loaded; exactly 16 MiB,
        // 16777216 bytes, still passes.
        const auto size = std::filesystem::file_size(file, ec);
        if (ec || size > kMaxTouchFileBytes) {
            std::cerr << "--touch: cannot read the script '" << file
                      << "': " << (ec ? ec.message() : "larger than 16 MiB") << '\n';
            return 2;
        }
        std::string error;
        std::optional<std::string> text = platform::files::ReadWholeFile(file, &error);
        if (!text) {
            // No text and no error message together are reported as a file that is not there.
            std::cerr << "--touch: cannot read the script '" << file
                      << "': " << (error.empty() ? "no such file" : error) << '\n';
            return 2;
        }
        // A recording ends with a newline; scripts typed into a file may span lines.
        for (char& c : *text)
            if (c == '\n' || c == '\r') c = ' ';
        // A recording of a run in which nobody touched the screen is empty: no finger.
        out.touch = text->find_first_not_of(" \t") == std::string::npos ? std::string() : *text;
    }
    // Runs after the file is expanded, so typed and loaded scripts meet the same check; the parsed
    // result is dropped and the text passed on.
    if (!out.touch.empty()) {
        std::string error;
        if (!platform::TouchScript::Parse(out.touch, &error)) {
            std::cerr << "--touch: " << error << '\n';
            return 2;
        }
    }
    if (seedOpt->count() > 0) out.seed = seed;
    // Filled in after the test above that refuses an explicit empty folder; earlier, the two cases
    // would look the same.
    if (out.dataDir.empty()) out.dataDir = DefaultDataDir();
    return -1;
}

}  // namespace app
