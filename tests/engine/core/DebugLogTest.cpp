/*
 * Writes more than the log may hold into a temporary folder and checks how the file rolls over,
 * both while logging and when a full file is opened again.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Debug.h"

namespace fs = std::filesystem;

namespace {
class LogFolder {
  public:
    LogFolder() {
        // mkdtemp replaces the X's in place, so it needs this writable string and not a constant.
        std::string pattern = (fs::temp_directory_path() / "zandor-log-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~LogFolder() {
        engine::Debug::SetLogFile("");
        fs::remove_all(path_);
    }
    std::string operator/(const std::string& name) const { return (fs::path(path_) / name).string(); }

  private:
    std::string path_;
};

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

TEST(DebugLog, TheLogFileIsCappedKeepingOneOlderFile) {
    LogFolder dir;
    const std::string log = dir / "zandor.log";
    engine::Debug::SetEchoToStderr(false);
    engine::Debug::SetLogFile(log, 4096);
    // The messages alone come to 14290 bytes, more than two files of 4096 can hold, so the oldest
    // lines have to be dropped.
    for (int i = 0; i < 300; ++i) engine::Debug::Log("line " + std::to_string(i) + std::string(40, '.'));
    engine::Debug::SetLogFile("");
    engine::Debug::SetEchoToStderr(true);
    EXPECT_LE(fs::file_size(log), 4096u);
    EXPECT_LE(fs::file_size(log + ".1"), 4096u);
    EXPECT_FALSE(fs::exists(log + ".2"));
    EXPECT_NE(Read(log).find("line 299."), std::string::npos) << "the newest lines are in the current file";
    EXPECT_EQ(fs::status(log).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // A file already full from an earlier run is set aside when the log opens.
    std::ofstream(log, std::ios::app) << std::string(5000, 'x') << '\n';
    // The full file is moved aside whole, so the older file may exceed the cap here, unlike after
    // the rollovers above.
    engine::Debug::SetLogFile(log, 4096);
    EXPECT_EQ(fs::file_size(log), 0u);
    EXPECT_GT(fs::file_size(log + ".1"), 5000u);
}
