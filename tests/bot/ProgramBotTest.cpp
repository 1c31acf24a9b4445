#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

// The real program, headless, played by the autopilot (or by a scripted finger). Each run is a level or
// two of simulated time.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ProgramBot : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zandor-bot-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // The simulated ad networks answer on their own threads after wall-clock delays; unfilled, they
    // cannot make two runs differ.
    static int Run(const std::string& args, const std::string& ads = "*:fill=0") {
        const std::string command = "ZANDOR_SIMULATED_ADS='" + ads + "' " + std::string(ZANDOR_PROGRAM) +
                                    " --headless " + args + " > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::string ReadText(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static json Read(const std::string& path) {
        std::ifstream in(path);
        if (!in) return json();
        return json::parse(in, nullptr, false);
    }

    // The entries add up to the totals.
    static void ExpectTotalsAddUp(const json& report) {
        long long score = 0, coins = 0, continues = 0, frames = 0;
        int clears = 0;
        double seconds = 0;
        for (const json& e : report["entries"]) {
            score += e["score"].get<long long>();
            coins += e["coins"].get<long long>();
            continues += e["continues"].get<long long>();
            frames += e["frames"].get<long long>();
            seconds += e["simulatedSeconds"].get<double>();
            clears += e["result"] == "clear" ? 1 : 0;
        }
        const json& t = report["totals"];
        EXPECT_EQ(t["results"].get<size_t>(), report["entries"].size());
        EXPECT_EQ(t["clears"].get<int>(), clears);
        EXPECT_EQ(t["failures"].get<size_t>(), report["entries"].size() - clears);
        EXPECT_EQ(t["score"].get<long long>(), score);
        EXPECT_EQ(t["coins"].get<long long>(), coins);
        EXPECT_EQ(t["continues"].get<long long>(), continues);
        EXPECT_EQ(t["frames"].get<long long>(), frames);
        EXPECT_NEAR(t["simulatedSeconds"].get<double>(), seconds, 1e-6);
        EXPECT_LE(frames, report["framesRun"].get<long long>());
    }

    fs::path dir;
};

TEST_F(ProgramBot, SameSeedGivesTheSameReportAndItsRecordingReplaysIt) {
    // Two levels: the second is played after the bot's taps on the level-clear screen.
    const std::string common = " --seed 5 --levels 2 --frames 6000";
    ASSERT_EQ(Run("--bot" + common + " --data-dir " + Path("a") + " --report " + Path("a.json") +
                  " --record " + Path("a.touch")),
              0);
    ASSERT_EQ(Run("--bot" + common + " --data-dir " + Path("b") + " --report " + Path("b.json")), 0);
    ASSERT_EQ(Run("--touch @" + Path("a.touch") + common + " --data-dir " + Path("c") + " --report " +
                  Path("c.json")),
              0);
    json a = Read(Path("a.json")), b = Read(Path("b.json")), c = Read(Path("c.json"));
    ASSERT_TRUE(a.is_object() && b.is_object() && c.is_object());
    // The bot clears the first level, and stops after the second result as asked.
    ASSERT_EQ(a["entries"].size(), 2u);
    EXPECT_EQ(a["entries"][0]["level"], 0);
    EXPECT_EQ(a["entries"][0]["result"], "clear");
    EXPECT_EQ(a["stoppedBy"], "levels");
    EXPECT_EQ(a["seed"], 5);
    ExpectTotalsAddUp(a);
    EXPECT_GT(a["wallSeconds"].get<double>(), 0.0);
    for (json* r : {&a, &b}) r->erase("wallSeconds");
    EXPECT_EQ(a, b);
    // Frame for frame the same run, played by the recorded finger.
    EXPECT_EQ(c["player"], "touch");
    EXPECT_EQ(c["entries"], a["entries"]);
    EXPECT_EQ(c["framesRun"], a["framesRun"]);
}

TEST_F(ProgramBot, ClearsLevelOneChosenOnTheCommandLine) {
    ASSERT_EQ(Run("--bot --seed 3 --level 1 --levels 1 --frames 3000 --data-dir " + Path("d") + " --report " +
                  Path("r.json")),
              0);
    const json r = Read(Path("r.json"));
    ASSERT_TRUE(r.is_object());
    ASSERT_EQ(r["entries"].size(), 1u);
    EXPECT_EQ(r["entries"][0]["level"], 1);
    EXPECT_EQ(r["entries"][0]["result"], "clear");
    ExpectTotalsAddUp(r);
}

// Levels advance after clears, the run stops at exactly the results asked for, and the next run on the
// same data folder starts where these clears left the player.
TEST_F(ProgramBot, StopsAfterThreeResultsAndTheNextRunGoesOnFromThere) {
    ASSERT_EQ(Run("--bot --seed 1 --levels 3 --frames 12000 --data-dir " + Path("d") + " --report " +
                  Path("first.json")),
              0);
    const json first = Read(Path("first.json"));
    ASSERT_TRUE(first.is_object());
    ASSERT_EQ(first["entries"].size(), 3u);
    EXPECT_EQ(first["stoppedBy"], "levels");
    int expected = 0;
    for (const json& e : first["entries"]) {
        EXPECT_EQ(e["level"], expected);
        if (e["result"] == "clear") ++expected;
    }
    ExpectTotalsAddUp(first);
    EXPECT_EQ(first["entries"][0]["result"], "clear") << "the first level, learnt from the screen";
    const std::string firstLog = ReadText(Path("d") + "/zandor.log");
    ASSERT_EQ(Run("--bot --seed 1 --levels 1 --frames 6000 --data-dir " + Path("d") + " --report " +
                  Path("second.json")),
              0);
    const json second = Read(Path("second.json"));
    ASSERT_TRUE(second.is_object());
    ASSERT_EQ(second["entries"].size(), 1u);
    EXPECT_EQ(second["entries"][0]["level"], expected);
    // Every coin of the first run was banked, the failures' by their retries and the clears' by "Next".
    const long long coins = first["totals"]["coins"].get<long long>();
    EXPECT_GT(coins, 0);
    const std::string secondLog = ReadText(Path("d") + "/zandor.log").substr(firstLog.size());
    EXPECT_NE(secondLog.find("start-up finished in scene 'Game' at level " + std::to_string(expected) +
                             " with " + std::to_string(coins) + " coins"),
              std::string::npos)
        << secondLog.substr(0, 600);
}

// A person's finger, scripted: it holds on level 1 until the car crashes, lifts, and with no video ever
// loaded taps the only control the continue screen shows, "Tap to continue"; the level starts again with
// the coins of the failed run banked, and the finger plays it again.
TEST_F(ProgramBot, AScriptedFingerCrashesDeclinesTheContinueAndPlaysTheLevelAgain) {
    const std::string decline = "270,230";  // the decline control, low in the middle of the screen
    ASSERT_EQ(Run("--touch down@1.0,up@12,down@12.5:" + decline + ",up@12.6:" + decline +
                  ",down@15,up@39 --seed 1 --level 1 --frames 2400 --data-dir " + Path("d") + " --report " +
                  Path("r.json")),
              0);
    const json r = Read(Path("r.json"));
    ASSERT_TRUE(r.is_object());
    ASSERT_EQ(r["entries"].size(), 1u) << "the second attempt is still going when the frames run out";
    const json& failed = r["entries"][0];
    EXPECT_EQ(failed["level"], 1);
    EXPECT_EQ(failed["result"], "failure");
    EXPECT_EQ(failed["continues"], 0);
    const long long coins = failed["coins"].get<long long>();
    EXPECT_GT(coins, 0);
    const std::string log = ReadText(Path("d") + "/zandor.log");
    const size_t firstStart = log.find("start-up finished in scene 'Game' at level 1 with 0 coins");
    const size_t crash = log.find("GameManager: level 1 failed", firstStart);
    const size_t retry = log.find(
        "start-up finished in scene 'Game' at level 1 with " + std::to_string(coins) + " coins", crash);
    const size_t secondCrash = log.find("GameManager: level 1 failed", retry);
    ASSERT_NE(firstStart, std::string::npos) << log;
    ASSERT_NE(crash, std::string::npos) << log;
    ASSERT_NE(retry, std::string::npos) << "the level again, with the coins banked\n" << log;
    EXPECT_NE(secondCrash, std::string::npos) << "and the finger drove it again\n" << log;
    EXPECT_EQ(log.find("hasn't"), std::string::npos) << "every panel is in place";
}

// The careless bot gets through the first level's lesson and crashes early on the second; with every
// network filling at once the continue screen offers a revival, which it takes through the video, and the
// result counts the continue.
TEST_F(ProgramBot, TakesTheContinueOfferedAfterACrash) {
    ASSERT_EQ(Run("--bot --bot-skill 0 --seed 2 --levels 2 --frames 8000 --data-dir " + Path("d") +
                      " --report " + Path("r.json"),
                  "*:fill=100,loadMs=0"),
              0);
    const json r = Read(Path("r.json"));
    ASSERT_TRUE(r.is_object());
    ASSERT_EQ(r["entries"].size(), 2u);
    EXPECT_EQ(r["entries"][1]["level"], 1);
    EXPECT_EQ(r["entries"][1]["continues"], 1);
    ExpectTotalsAddUp(r);
}

TEST_F(ProgramBot, AnInterruptedRunStillWritesItsReport) {
    const std::string data = Path("d"), report = Path("r.json");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("ZANDOR_SIMULATED_ADS", "*:fill=0", 1);
        ::freopen("/dev/null", "w", stdout);
        ::freopen("/dev/null", "w", stderr);
        ::execl(ZANDOR_PROGRAM, ZANDOR_PROGRAM, "--headless", "--bot", "--seed", "2", "--data-dir",
                data.c_str(), "--report", report.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Interrupt once the game is under way (its log says so).
    bool started = false;
    for (int i = 0; i < 600 && !started; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream log(data + "/zandor.log");
        std::stringstream text;
        text << log.rdbuf();
        started = text.str().find("start-up finished") != std::string::npos;
    }
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(started);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    const json r = Read(report);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["stoppedBy"], "signal");
    EXPECT_GT(r["framesRun"].get<long long>(), 0);
    ExpectTotalsAddUp(r);
}

TEST_F(ProgramBot, RefusesBadInputBeforeAnythingRuns) {
    const std::string report = Path("r.json");
    EXPECT_NE(Run("--bot --touch down@1 --frames 10 --data-dir " + Path("d") + " --report " + report), 0);
    EXPECT_NE(Run("--bot --levels 0 --frames 10 --data-dir " + Path("d") + " --report " + report), 0);
    EXPECT_FALSE(fs::exists(report));
    EXPECT_FALSE(fs::exists(Path("d")));
}

}  // namespace
