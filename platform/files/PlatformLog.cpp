/*
 * Passes each log line to the installed sink, or to stderr without one, under one mutex shared by
 * logging and sink replacement.
 */
#include "platform/files/PlatformLog.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace platform {
namespace {
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void SetLogSink(LogSink sink) {
    std::lock_guard lock(SinkMutex());
    Sink() = std::move(sink);
}

void Log(LogLevel level, std::string_view message) {
    // The sink runs with this mutex held, so it must not call Log or SetLogSink itself.
    std::lock_guard lock(SinkMutex());
    if (Sink()) {
        Sink()(level, message);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace platform
