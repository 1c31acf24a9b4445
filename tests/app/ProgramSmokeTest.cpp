#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "platform/render/ImageFile.h"

namespace {
// The real program in a window under the test run's virtual display, saving one frame.
int RunProgram(const std::string& args) {
    const std::string command = std::string(ZANDOR_PROGRAM) + " " + args + " > /dev/null 2>&1";
    return std::system(command.c_str());
}
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

TEST(ProgramHeadless, TheLogNamesTheBackendsAddressAndKeepsStartUpFailuresAndTheFilesArePrivate) {
    char pattern[] = "/tmp/zandor-program-XXXXXX";
    const std::string top = mkdtemp(pattern);
    const std::string data = top + "/data";
    ASSERT_EQ(RunProgram("--headless --frames 2 --data-dir " + data), 0);
    const std::string log = ReadFile(data + "/zandor.log");
    EXPECT_NE(log.find("statistics backend: embedded at http://127.0.0.1:"), std::string::npos) << log;
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
    for (const char* name : {"zandor.log", "device-id", "prefs.sqlite3", "backend.sqlite3"})
        EXPECT_EQ(fs::status(data + "/" + name).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << name;

    // A preferences "file" that is a folder cannot be opened: the program stops, saying so in the log too.
    const std::string blocked = top + "/blocked";
    fs::create_directories(blocked + "/prefs.sqlite3");
    EXPECT_NE(RunProgram("--headless --frames 2 --data-dir " + blocked), 0);
    EXPECT_NE(ReadFile(blocked + "/zandor.log").find("[error] zandor: the preferences file"),
              std::string::npos);
    EXPECT_TRUE(fs::is_directory(blocked + "/prefs.sqlite3")) << "left as it was";
    fs::remove_all(top);
}

TEST(ProgramSmoke, WindowedRunSavesAScreenshotThatIsAPicture) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open a window on";
    const auto dir = std::filesystem::temp_directory_path() / ("zandor-smoke-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string shot = (dir / "frame.png").string();
    ASSERT_EQ(
        RunProgram("--frames 20 --seed 3 --screenshot " + shot + " --data-dir " + (dir / "data").string()),
        0);
    platform::render::Image image;
    std::string error;
    ASSERT_TRUE(platform::render::ReadImage(shot, image, &error)) << error;
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    // Not a blank frame: the scene draws more than a background.
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4 * 97)
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    EXPECT_GT(colours.size(), 8u);
    std::filesystem::remove_all(dir);
}

// Headless runs draw nothing unless a screenshot is asked for; drawing is only looking, so the autopilot's
// run ends the same either way: drawn in an offscreen window, or not drawn at all.
TEST(ProgramSmoke, BotRunEndsTheSameDrawnOrNot) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for the offscreen window of the drawn run";
    const auto dir = std::filesystem::temp_directory_path() / ("zandor-drawn-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto path = [&](const char* name) { return (dir / name).string(); };
    const std::string common = "--headless --bot --seed 5 --levels 10 --frames 600";
    ASSERT_EQ(RunProgram(common + " --data-dir " + path("a") + " --report " + path("a.json")), 0);
    ASSERT_EQ(RunProgram(common + " --data-dir " + path("b") + " --report " + path("b.json") +
                         " --screenshot " + path("b.png")),
              0);
    nlohmann::json a = nlohmann::json::parse(ReadFile(path("a.json")), nullptr, false);
    nlohmann::json b = nlohmann::json::parse(ReadFile(path("b.json")), nullptr, false);
    ASSERT_TRUE(a.is_object() && b.is_object());
    EXPECT_TRUE(std::filesystem::exists(path("b.png"))) << "the drawn run did draw";
    // Something happened in those frames: the first level was played to its result.
    ASSERT_FALSE(a["entries"].empty());
    EXPECT_EQ(a["framesRun"], 600);
    a.erase("wallSeconds");
    b.erase("wallSeconds");
    EXPECT_EQ(a, b);
    std::filesystem::remove_all(dir);
}
