#pragma once
// Start-up: HyperCasual::RoutePlatformLogToEngine() sends the platform servers' log lines (corrupt files
// set aside, a backend that cannot start) to the engine's log, so they reach the log file in the data
// folder too. Call it first, before the preferences are opened. The servers log from the main thread.

namespace HyperCasual {

void RoutePlatformLogToEngine();

}  // namespace HyperCasual
