/*
 * Installs a sink that forwards each platform log message to the engine's logger, keeping errors
 * and warnings at their own severity and sending the remaining levels to the plain log.
 */
#include "services/storage/PlatformLogBridge.h"

#include "engine/core/Debug.h"
#include "platform/files/PlatformLog.h"

namespace HyperCasual {

void RoutePlatformLogToEngine() {
    platform::SetLogSink([](platform::LogLevel level, std::string_view message) {
        switch (level) {
            case platform::LogLevel::Error:
                engine::Debug::LogError(message);
                break;
            case platform::LogLevel::Warning:
                engine::Debug::LogWarning(message);
                break;
            default:
                engine::Debug::Log(message);
        }
    });
}

}  // namespace HyperCasual
