/*
 * Sends each log line through DispatchLog, first to the innermost live LogCapture, then to stderr
 * and the log file. The outputs and the current capture are globals shared by all callers, with no
 * locking here. Captures form a stack through previous_, so they must be destroyed in reverse
 * order of creation.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>

namespace engine {

namespace {
std::unique_ptr<std::ofstream> logFile;
bool echo = true;
LogCapture* capture = nullptr;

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
    if (capture) {
        capture->lines_.push_back({type, std::string(message)});
        // A silent capture ends the line's journey here; an outer capture doesn't receive it
        // either way.
        if (capture->silence_) return;
    }
    if (echo) std::cerr << "[" << Label(type) << "] " << message << '\n';
    if (logFile && *logFile) {
        std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", std::localtime(&now));
        *logFile << stamp << " [" << Label(type) << "] " << message << '\n';
        // Flushed after each line so that what was logged is already handed to the system if the
        // program crashes.
        logFile->flush();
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
void SetLogFile(const std::string& path) {
    // The old file is closed first, so an empty path or a failed open leaves no log file.
    logFile.reset();
    if (path.empty()) return;
    logFile = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*logFile) {
        logFile.reset();
        // Written directly, so it appears even with echo off or under a silent capture.
        std::cerr << "[warning] cannot write the log file " << path << '\n';
    }
}
void SetEchoToStderr(bool value) {
    echo = value;
}
}  // namespace Debug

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
