#pragma once
// Three-level logging to stderr and to a log file in the data folder; tests capture lines.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error };

namespace Debug {
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

// Appends every line to this file from now on (empty path: no file). Once the file would grow past
// `maxBytes` it becomes path + ".1" (replacing an older one) and a new file is begun; 0 never rotates.
void SetLogFile(const std::string& path, size_t maxBytes = 1u << 20);
void SetEchoToStderr(bool echo);
// An error line for the log file (and any capture) only, for a message already shown on stderr.
void LogErrorToFile(std::string_view message);
}  // namespace Debug

// Collects log lines while it lives; lines still reach the other outputs unless `silence` is set.
class LogCapture {
  public:
    struct Line {
        LogType type;
        std::string message;
    };
    explicit LogCapture(bool silence = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // True when a line of this type contains the text.
    bool Contains(std::string_view text, LogType type) const;
    bool Contains(std::string_view text) const;
    int Count(LogType type) const;
    void Clear() { lines_.clear(); }

  private:
    friend void DispatchLog(LogType, std::string_view);
    std::vector<Line> lines_;
    bool silence_;
    LogCapture* previous_;
};

}  // namespace engine
