#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The real program, headless, over three launches on one data folder: the autopilot earns coins, a
// scripted finger spends them in the garage on a random car and wears it, and the next launch drives it.
namespace {

namespace fs = std::filesystem;

int RunProgram(const std::string& args) {
    const std::string command = "ZANDOR_SIMULATED_ADS='*:fill=0' " + std::string(ZANDOR_PROGRAM) +
                                " --headless " + args + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every match of the pattern's first group in the text, in order.
std::vector<std::string> All(const std::string& text, const std::string& pattern) {
    std::vector<std::string> out;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str());
    return out;
}

// A tap at a point of the 540 × 960 screen (from the bottom left) at a game second.
std::string Tap(double at, int x, int y) {
    const std::string p = ":" + std::to_string(x) + "," + std::to_string(y);
    return "down@" + std::to_string(at) + p + ",up@" + std::to_string(at + 0.1) + p;
}

class ProgramGarage : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zandor-garage-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The log of the launch just made: each launch starts its own part of the file.
    std::string LogSince(size_t& seen) {
        const std::string log = ReadFile(dir / "d" / "zandor.log");
        const std::string part = log.size() >= seen ? log.substr(seen) : log;
        seen = log.size();
        return part;
    }
    fs::path dir;
};

TEST_F(ProgramGarage, CoinsTheBotEarnedBuyARandomCarThatTheNextLaunchDrives) {
    const std::string data = " --data-dir " + (dir / "d").string();
    size_t seen = 0;
    ASSERT_EQ(RunProgram("--bot --seed 1 --levels 3 --frames 12000" + data), 0);
    const std::vector<std::string> before = All(LogSince(seen), "the car wears the model (\\S+)");
    ASSERT_FALSE(before.empty());

    // The title's garage button (top left, below the settings), the random unlock in the garage's bottom
    // row, and once the roulette is over the OK beside it, which wears the car won.
    const std::string touch = Tap(1.0, 60, 682) + "," + Tap(2.0, 275, 140) + "," + Tap(7.0, 80, 140);
    ASSERT_EQ(RunProgram("--touch " + touch + " --frames 540" + data), 0);
    const std::string garage = LogSince(seen);
    const std::vector<std::string> won = All(garage, "the random unlock won \\S+ \\(skin (\\d+)\\)");
    ASSERT_EQ(won.size(), 1u) << garage;
    const std::string wonModel = "Skins/" + won[0] + "/0";
    EXPECT_NE(wonModel, before.back());
    const std::vector<std::string> worn = All(garage, "the car wears the model (\\S+)");
    ASSERT_FALSE(worn.empty());
    EXPECT_EQ(worn.back(), wonModel) << "OK puts the car won on at once";

    ASSERT_EQ(RunProgram("--bot --seed 1 --levels 1 --frames 3000" + data), 0);
    const std::vector<std::string> after = All(LogSince(seen), "the car wears the model (\\S+)");
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), wonModel);
}

}  // namespace
