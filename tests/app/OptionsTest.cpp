/*
 * Checks app::ParseOptions by its return code and by the fields it fills: -1 means the program may
 * go on, 0 that help was asked for, and a positive code that the command line was refused. The
 * tests go through Parse, which builds the argument array and swallows what is printed. Some of
 * them also set an environment variable or create temporary files for the parser to find.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Options.h"

namespace {
// Takes the arguments by value because argv needs writable characters that stay alive during the
// call.
int Parse(std::vector<std::string> args, app::Options& out) {
    // The program's name fills argv[0]. It goes in before the pointers are collected, since
    // inserting moves the strings and would leave earlier pointers dangling.
    args.insert(args.begin(), "zandor");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = app::ParseOptions(static_cast<int>(argv.size()), argv.data(), out);
    // Fetching the text also ends the capture, without which the next call could not start one.
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return code;
}
}  // namespace

TEST(Options, ReadsTheCommandLineContract) {
    app::Options o;
    ASSERT_EQ(Parse({"--headless", "--frames", "600", "--data-dir", "/tmp/x", "--seed", "42", "--stats"}, o),
              -1);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.stats);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    // Checked with ASSERT so that an empty optional ends the test before it is dereferenced.
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 42u);
}

TEST(Options, WrongOptionsAndValuesStopWithANonZeroCode) {
    const std::vector<std::vector<std::string>> wrong = {
        {"--frames", "abc"},
        {"--frames", "0"},
        {"--frames", "-5"},
        {"--seed", "-1"},
        {"--bogus"},
        {"--frames"},
        // An empty folder would mean the shared default one; a backend must be reachable over http(s).
        {"--data-dir", ""},
        {"--backend-url", "ftp://x"},
        {"--backend-url", ""},
        {"--backend-url", "http://"},
        {"--backend-url", "https:///path"},
        {"--settings-url", "file:///etc/passwd"},
        {"--settings-url", "http://"},
    };
    for (const auto& args : wrong) {
        // A fresh object for each case keeps values parsed in one from reaching the next.
        app::Options o;
        EXPECT_GT(Parse(args, o), 0) << args[0];
    }
    app::Options o;
    EXPECT_EQ(Parse({"--help"}, o), 0);
}

TEST(Options, BackendAddressesOverHttpOrTheEmbeddedOneAreTaken) {
    for (const char* url : {"http://127.0.0.1:8080", "https://stats.example.com/v1", "embedded"}) {
        app::Options o;
        ASSERT_EQ(Parse({"--backend-url", url}, o), -1) << url;
        EXPECT_EQ(o.backendUrl, url);
        ASSERT_EQ(Parse({"--settings-url", url}, o), -1) << url;
        EXPECT_EQ(o.settingsUrl, url);
    }
}

TEST(Options, DataFolderDefaultsToTheXdgDataHome) {
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    app::Options o;
    ASSERT_EQ(Parse({}, o), -1);
    // The program's own folder name is appended to the variable's value, rather than the value
    // being used as it stands.
    EXPECT_EQ(o.dataDir, "/tmp/xdg-test/zandor");
    unsetenv("XDG_DATA_HOME");
}

TEST(Options, ReadsTheBotReportAndLevelChoice) {
    const std::string dir = testing::TempDir();
    app::Options o;
    // TempDir ends in a slash, so file names are appended to it directly.
    ASSERT_EQ(Parse({"--bot", "--bot-skill", "0.6", "--levels", "10", "--level", "7", "--report",
                     dir + "r.json", "--record", dir + "t.txt"},
                    o),
              -1);
    EXPECT_TRUE(o.bot);
    EXPECT_FLOAT_EQ(o.botSkill, 0.6f);
    EXPECT_EQ(o.levels, 10);
    ASSERT_TRUE(o.level.has_value());
    EXPECT_EQ(*o.level, 7);
    EXPECT_EQ(o.report, dir + "r.json");
    EXPECT_EQ(o.record, dir + "t.txt");
}

TEST(Options, ReadsATouchScriptFromAFile) {
    const std::string file = testing::TempDir() + "zandor-touch-script.txt";
    {
        // The inner block closes the stream, so the text is on disk before the parser opens the
        // file.
        std::ofstream out(file);
        out << "down@1:270,100,\nup@2.5:270,100\n";
    }
    app::Options o;
    ASSERT_EQ(Parse({"--touch", "@" + file}, o), -1);
    // Compares just the 14 characters of the first event, which leaves open how the line break and
    // the comma before it are treated.
    EXPECT_EQ(o.touch.substr(0, 14), "down@1:270,100");
    std::remove(file.c_str());
}

// Every refusal comes before anything runs, so no report or recording is begun.
TEST(Options, RefusesBadBotReportAndLevelValues) {
    const std::string dir = testing::TempDir();
    const std::string readOnly = dir + "zandor-read-only-report.json";
    {
        std::ofstream out(readOnly);
        out << "{}";
    }
    ::chmod(readOnly.c_str(), 0444);
    const std::string missingFolder = dir + "zandor-no-such-folder/r.json";
    // The cases cover ranges, clashing options and unusable paths. 100000000000 does not fit a
    // 32-bit int, whose largest value is 2147483647. "nan" needs its own case because comparisons
    // such as nan < 0 and nan > 1 are both false, so a plain range test would let it through. A
    // skill without --bot is refused even though 0.5 is in range.
    const std::vector<std::vector<std::string>> wrong = {
        {"--bot", "--levels", "0"},
        {"--bot", "--levels", "-3"},
        {"--bot", "--levels", "100000000000"},
        {"--bot", "--levels", "1000001"},
        {"--bot", "--level", "9999"},
        {"--bot", "--level", "-1"},
        {"--bot", "--bot-skill", "1.5"},
        {"--bot", "--bot-skill", "-0.1"},
        {"--bot", "--bot-skill", "nan"},
        {"--bot-skill", "0.5"},
        {"--bot", "--touch", "down@1"},
        {"--bot", "--report", missingFolder},
        {"--bot", "--record", missingFolder},
        {"--bot", "--report", dir},
        {"--touch", "@" + dir + "zandor-no-such-script.txt"},
        {"--touch", "down@2,up@1"},
        {"--preview-course", "3", "--bot"},
        {"--bot", "--report", readOnly},
    };
    for (const auto& args : wrong) {
        app::Options o;
        std::string line;
        // Nearly all cases start with "--bot", so the whole command line is joined to tell which
        // one failed.
        for (const auto& a : args) line += a + " ";
        EXPECT_GT(Parse(args, o), 0) << line;
    }
    ::chmod(readOnly.c_str(), 0644);
    std::remove(readOnly.c_str());
    // A refused path must not have had its folder created on the way.
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
}
