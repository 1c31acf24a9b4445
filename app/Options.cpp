#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdlib>
#include <iostream>

namespace app {

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zandor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/zandor";
    return "zandor-data";
}

bool IsBackendUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix(scheme);
        if (url.size() <= prefix.size() || url.compare(0, prefix.size(), prefix) != 0) continue;
        const char host = url[prefix.size()];
        return host != '/' && host != ':' && host != '?' && host != '#';
    }
    return false;
}

int ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Zandor: hold to drive across the traffic, let go to brake."};
    cli.set_version_flag("--version", "zandor 0.1");
    cli.add_flag("--headless", out.headless, "no window, no sound device, no GPU; exact frames of 1/60 s");
    cli.add_flag("--realtime", out.realtime, "with --headless: pace frames by the wall clock");
    CLI::Option* framesOpt = cli.add_option("--frames", out.frames, "stop after N frames");
    CLI::Option* dataDirOpt =
        cli.add_option("--data-dir", out.dataDir, "where preferences, object storage and logs live");
    uint32_t seed = 0;
    CLI::Option* seedOpt = cli.add_option(
        "--seed", seed, "seed the engine's random, for reproducible courses (0 to 4294967295)");
    CLI::Option* backendOpt =
        cli.add_option("--backend-url", out.backendUrl,
                       "statistics backend address (http or https); default: the embedded one");
    CLI::Option* settingsOpt =
        cli.add_option("--settings-url", out.settingsUrl,
                       "ad settings server address (http or https); default: the embedded one");
    cli.add_option("--touch", out.touch,
                   "scripted finger in game seconds, e.g. down@1.0,up@2.5 (a position: down@1.0:270,480)");
    cli.add_option("--screenshot", out.screenshot,
                   "with --frames N: save frame N as PNG (windowed or offscreen)");
    cli.add_flag("--reset-data", out.resetData,
                 "delete every stored preference in the data folder, then exit");
    cli.add_flag("--yes", out.yes, "with --reset-data: do not ask for confirmation");
    cli.add_option("--lang", out.lang, "the device's language: en, ja or zh (Simplified Chinese)")
        ->check(CLI::IsMember({"en", "ja", "zh"}));
    cli.add_option("--region", out.region, "the device's country as two letters, e.g. JP or DE")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                const bool ok = value.size() == 2 && std::isalpha(static_cast<unsigned char>(value[0])) &&
                                std::isalpha(static_cast<unsigned char>(value[1]));
                return ok ? std::string() : "needs a two-letter country code, not '" + value + "'";
            },
            "CC"));
    int previewLevel = 0;
    CLI::Option* previewOpt = cli.add_option(
        "--preview-course", previewLevel,
        "fly the camera along the course of LEVEL (counted from 0) as it is laid, before any car exists");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (framesOpt->count() > 0 && out.frames < 1) {
        std::cerr << "--frames: needs a whole number of frames of at least 1, not " << out.frames << '\n';
        return 2;
    }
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
    if (seedOpt->count() > 0) out.seed = seed;
    if (out.dataDir.empty()) out.dataDir = DefaultDataDir();
    return -1;
}

}  // namespace app
