#pragma once
// Where the render servers and the window report run-time trouble (unknown handles, failed uploads).
// Lines go to stderr until someone (the engine's render system) points the sink at the engine's log.

#include <functional>
#include <string_view>

namespace platform::render {

using RenderLogSink = std::function<void(std::string_view)>;

// An empty sink restores stderr. Main thread only, like the servers.
void SetRenderLogSink(RenderLogSink sink);
void RenderWarning(std::string_view message);

}  // namespace platform::render
