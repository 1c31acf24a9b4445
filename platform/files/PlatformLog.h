#pragma once
// Where the platform servers report what went wrong. The platform knows nothing of the engine, so the
// program points this sink at the engine's log at start-up; until then lines go to stderr.

#include <functional>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces the sink; an empty one restores stderr. Call from the main thread before servers start.
void SetLogSink(LogSink sink);
// Safe from any thread: lines from worker threads are serialised.
void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) {
    Log(LogLevel::Info, message);
}
inline void LogWarning(std::string_view message) {
    Log(LogLevel::Warning, message);
}
inline void LogError(std::string_view message) {
    Log(LogLevel::Error, message);
}

}  // namespace platform
