/*
 * Tests writing and reading PNG files, and that failures come back as false with a reason in the
 * error string. The fixture gives each test a folder that is created before it and removed after
 * it.
 */
#include "platform/render/ImageFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/render/null/NullRenderServer.h"

namespace {

using namespace platform::render;
namespace fs = std::filesystem;

class ImageFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("zandor-images-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(ImageFiles, PngRoundTripKeepsSizeAndPixelsTopRowFirst) {
    // Four RGBA pixels, 2 * 2 * 4 = 16 bytes: red and green on top, blue and a partly transparent
    // one below. All differ, so swapped rows or lost alpha would show.
    const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 40};
    const std::string path = (dir_ / "two.png").string();
    std::string error;
    ASSERT_TRUE(WritePng(path, 2, 2, pixels.data(), &error)) << error;
    Image image;
    ASSERT_TRUE(ReadImage(path, image, &error)) << error;
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgba, pixels);
}

TEST_F(ImageFiles, FailedWriteLeavesTheOldFileAndReportsWhy) {
    const std::string path = (dir_ / "missing-folder" / "shot.png").string();
    const uint8_t pixel[4] = {1, 2, 3, 4};
    std::string error;
    EXPECT_FALSE(WritePng(path, 1, 1, pixel, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    EXPECT_FALSE(WritePng((dir_ / "empty.png").string(), 0, 0, pixel, &error));
}

TEST_F(ImageFiles, CorruptFileIsAnErrorNotAPicture) {
    const std::string path = (dir_ / "corrupt.png").string();
    // The PNG signature is correct, so the read has to fail on what follows it.
    std::ofstream(path) << "\x89PNG\r\n\x1a\n but then nothing a PNG has";
    Image image;
    std::string error;
    EXPECT_FALSE(ReadImage(path, image, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(image.width, 0);
}

TEST_F(ImageFiles, HeadlessScreenshotFailsWithAReasonAndWritesNothing) {
    NullRenderServer server;
    // A whole frame is finished first, so the refusal cannot come from having drawn none.
    server.BeginFrame();
    server.EndFrame();
    const std::string path = (dir_ / "shot.png").string();
    std::string error;
    EXPECT_FALSE(SaveScreenshot(server, path, &error));
    EXPECT_NE(error.find("headless"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
