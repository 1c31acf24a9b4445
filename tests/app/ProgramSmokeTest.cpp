#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/render/ImageFile.h"

namespace {
// The real program in a window under the test run's virtual display, saving one frame.
int RunProgram(const std::string& args) {
    const std::string command = std::string(ZANDOR_PROGRAM) + " " + args + " > /dev/null 2>&1";
    return std::system(command.c_str());
}
}  // namespace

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
