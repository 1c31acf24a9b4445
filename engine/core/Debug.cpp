/*
 * Sends a log line to the innermost capture, then to stderr, then to the log file; a silencing
 * capture ends the route early. The Debug functions funnel into DispatchLog, which holds logMutex
 * for the whole line, so lines from different threads do not mix. OpenLog and RotateLog take no
 * lock themselves and expect the caller to hold it. Nothing reaches a file until SetLogFile has
 * named one.
 */
#include "engine/core/Debug.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>

namespace engine {

namespace {
std::unique_ptr<std::ofstream> logFile;
std::string logPath;
size_t logLimit = 0;
size_t logSize = 0;
bool echo = true;
LogCapture* capture = nullptr;
// Platform servers report from their worker threads.
std::mutex logMutex;

// Opens the log for appending, made readable by the player only, and learns how big it already is.
void OpenLog() {
    // This descriptor only creates the file with its mode and reads its size; the stream below
    // opens the path again for the writing.
    const int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    struct stat st {};
    logSize = fd >= 0 && ::fstat(fd, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    if (fd >= 0) ::close(fd);
    logFile = std::make_unique<std::ofstream>(logPath, std::ios::app);
    if (!*logFile) {
        logFile.reset();
        std::cerr << "[warning] cannot write the log file " << logPath << '\n';
    }
}

// The log keeps one older file beside it: zandor.log.1 is replaced each time zandor.log is full.
void RotateLog() {
    // Closed before the rename, so buffered text lands in the old file. If the rename fails,
    // OpenLog goes on appending to the same file and reads its size again.
    logFile.reset();
    std::rename(logPath.c_str(), (logPath + ".1").c_str());
    OpenLog();
}

const char* Label(LogType t) {
    switch (t) {
        case LogType::Warning:
            return "warning";
        case LogType::Error:
            return "error";
        default:
            return "log";
    }
}
}  // namespace

void DispatchLog(LogType type, std::string_view message) {
    std::lock_guard lock(logMutex);
    if (capture) {
        capture->lines_.push_back({type, std::string(message)});
        if (capture->silence_) return;
    }
    if (echo) std::cerr << "[" << Label(type) << "] " << message << '\n';
    if (logFile && *logFile) {
        std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", std::localtime(&now));
        // The 5 counts " [", "] " and the newline: a 19-character stamp, "log" and a 10-character
        // message make 37 bytes.
        const size_t lineSize = std::strlen(stamp) + std::strlen(Label(type)) + message.size() + 5;
        // With a limit of 100 and 80 bytes written, a 37-byte line rotates first. An empty file is
        // not rotated, so a line longer than the limit is still written whole.
        if (logLimit > 0 && logSize > 0 && logSize + lineSize > logLimit) RotateLog();
        // Tested again because a rotation may have failed to reopen the file.
        if (logFile && *logFile) {
            *logFile << stamp << " [" << Label(type) << "] " << message << '\n';
            logFile->flush();
            logSize += lineSize;
        }
    }
}

namespace Debug {
void Log(std::string_view m) {
    DispatchLog(LogType::Log, m);
}
void LogWarning(std::string_view m) {
    DispatchLog(LogType::Warning, m);
}
void LogError(std::string_view m) {
    DispatchLog(LogType::Error, m);
}
void SetLogFile(const std::string& path, size_t maxBytes) {
    std::lock_guard lock(logMutex);
    logFile.reset();
    logPath = path;
    logLimit = maxBytes;
    if (path.empty()) return;
    OpenLog();
    if (logFile && logLimit > 0 && logSize >= logLimit) RotateLog();
}
void SetEchoToStderr(bool value) {
    std::lock_guard lock(logMutex);
    echo = value;
}
void LogErrorToFile(std::string_view message) {
    bool wasEchoing;
    {
        // Released before LogError, because DispatchLog locks the same non-recursive mutex and
        // would deadlock.
        std::lock_guard lock(logMutex);
        wasEchoing = echo;
        echo = false;
    }
    LogError(message);
    std::lock_guard lock(logMutex);
    echo = wasEchoing;
}
}  // namespace Debug

// Captures nest as a stack through previous_, so they must be destroyed in reverse order of
// creation.
LogCapture::LogCapture(bool silence) : silence_(silence), previous_(capture) {
    capture = this;
}

LogCapture::~LogCapture() {
    capture = previous_;
}

bool LogCapture::Contains(std::string_view text, LogType type) const {
    for (auto& l : lines_)
        if (l.type == type && l.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogType type) const {
    int n = 0;
    for (auto& l : lines_) n += l.type == type;
    return n;
}

}  // namespace engine
