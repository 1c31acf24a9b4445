#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {
int Parse(std::vector<std::string> args, app::Options& out) {
    args.insert(args.begin(), "zandor");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = app::ParseOptions(static_cast<int>(argv.size()), argv.data(), out);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return code;
}
}  // namespace

TEST(Options, ReadsTheCommandLineContract) {
    app::Options o;
    ASSERT_EQ(Parse({"--headless", "--frames", "600", "--data-dir", "/tmp/x", "--seed", "42"}, o), -1);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.dataDir, "/tmp/x");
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
    };
    for (const auto& args : wrong) {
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
    }
}

TEST(Options, DataFolderDefaultsToTheXdgDataHome) {
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    app::Options o;
    ASSERT_EQ(Parse({}, o), -1);
    EXPECT_EQ(o.dataDir, "/tmp/xdg-test/zandor");
    unsetenv("XDG_DATA_HOME");
}
