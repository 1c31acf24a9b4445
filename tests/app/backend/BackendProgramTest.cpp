// The real zandor-backend program: it stops on SIGTERM only after answering what is under way, and its
// request log names neither the device nor the token.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "tests/platform/backend/BackendTestClient.h"
#include "tests/platform/files/TempFolder.h"

using namespace testing_support;

namespace {

// The program with its standard output on a pipe; killed at the end if still running.
class BackendProgram {
  public:
    explicit BackendProgram(const std::string& database) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(ZANDOR_BACKEND_PROGRAM, ZANDOR_BACKEND_PROGRAM, "--port", "0", "--database",
                  database.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails; _exit leaves without running the exit handlers copied
            // from the test process.
            _exit(127);
        }
        // While the parent held this end open, reading would never meet the end of the output, and
        // Rest would hang.
        close(out[1]);
        output_ = fdopen(out[0], "r");
        const std::string first = Line();
        const auto at = first.rfind(':');
        if (first.find("listening on http://127.0.0.1:") != std::string::npos && at != std::string::npos)
            port_ = std::atoi(first.c_str() + at + 1);
    }
    ~BackendProgram() {
        // Once Wait has reaped the child, its process id may belong to another process, so it must
        // not be signalled again.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_) fclose(output_);
    }
    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    std::string Line() {
        char buffer[4096];
        return output_ && fgets(buffer, sizeof buffer, output_) ? buffer : "";
    }
    // An empty string marks the end, as a blank line still carries its newline. This blocks until
    // the program closes its output, so call it after Wait has succeeded.
    std::string Rest() {
        std::string all, line;
        while (!(line = Line()).empty()) all += line;
        return all;
    }
    // The exit code, or -1 when it did not exit within a few seconds.
    int Wait() {
        // 500 polls 10 ms apart make about five seconds.
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                // Death by a signal is reported as 128 plus its number, so SIGKILL, 9, gives 137
                // and cannot pass for a clean exit.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

  private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    int port_ = 0;
    bool exited_ = false;
};

}  // namespace

TEST(BackendProgram, SigtermAnswersTheRequestsUnderWayThenExits) {
    TempFolder dir;
    BackendProgram program("sqlite:" + (dir / "backend.sqlite3"));
    ASSERT_GT(program.port(), 0) << "the program did not say where it listens";
    const std::string device = "device-0123456789abcdef";
    const std::string body = R"({"deviceId":")" + device + R"(","createAccount":true})";
    Socket inFlight(program.port());
    // Content-Length announces the whole body but only its first 10 bytes are sent, which keeps
    // the request unfinished when the signal comes.
    ASSERT_TRUE(inFlight.Send(
        "POST /client/login-with-device HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
        "Content-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body.substr(0, 10)));
    // Gives the server time to take the connection and begin reading before it is told to stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(kill(program.pid(), SIGTERM), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Still waiting for this request's body; no new connection is taken meanwhile.
    Socket late(program.port());
    // Either outcome will do: the connection is refused, or it is made and then closed by the
    // server.
    EXPECT_TRUE(!late.connected() || late.ClosedByServer());
    ASSERT_TRUE(inFlight.Send(body.substr(10)));
    EXPECT_EQ(inFlight.ReadStatus(), 200);
    EXPECT_EQ(program.Wait(), 0);

    const std::string log = program.Rest();
    EXPECT_NE(log.find(R"("path":"/client/login-with-device","status":200)"), std::string::npos) << log;
    EXPECT_NE(log.find("stopped"), std::string::npos) << log;
    EXPECT_EQ(log.find(device), std::string::npos) << "the device id is in the log";
    EXPECT_EQ(log.find("sessionToken"), std::string::npos);
}
