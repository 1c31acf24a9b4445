#pragma once
// The program's command line.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

inline constexpr const char* kVersion = "0.1";

struct Options {
    bool headless = false;
    bool realtime = false;
    int frames = -1;  // -1: until the window closes (or forever headless)
    std::string dataDir;
    std::optional<uint32_t> seed;
    std::string backendUrl;   // empty: the embedded statistics server
    std::string settingsUrl;  // empty: the embedded ad settings server
    std::string screenshot;   // with frames: save frame N as PNG
    std::string touch;        // scripted finger, e.g. "down@1.0,up@2.5" (@FILE is read at parsing)
    bool resetData = false;   // wipe every stored preference, after a confirmation
    bool yes = false;         // answer the confirmation with yes
    bool stats = false;       // at exit, print the frames' CPU time split into logic, physics, drawing
    std::string lang;         // the device's language: "en", "ja" or "zh"; empty: the user's locale
    std::string region;       // the device's country, two letters; empty: the user's locale

    // Fly along this level's course instead of playing.
    std::optional<int> previewCourse;

    bool bot = false;       // the autopilot plays through the touch path
    float botSkill = 1.0f;  // 1: perfect; lower adds reaction delay and mistakes
    int levels = 0;         // stop after this many results (a clear or a failure not continued); 0: no limit
    std::optional<int> level;  // start at this level for this run, without storing it unless it is cleared
    std::string report;        // JSON of the results, written at exit
    std::string record;        // the run's finger as a touch script, written at exit
};

inline constexpr int kMaxLevelsOption = 100000;

// Parses argv into `out`. Returns -1 to go on, or the exit code to stop with (0 after --help, non-zero
// after a wrong option or value, with the message already printed).
int ParseOptions(int argc, char** argv, Options& out);

// An address the statistics backend can be reached at: http or https with a host.
bool IsBackendUrl(const std::string& url);

// The data folder to use when none is given: $XDG_DATA_HOME/zandor, else ~/.local/share/zandor.
std::string DefaultDataDir();

}  // namespace app
