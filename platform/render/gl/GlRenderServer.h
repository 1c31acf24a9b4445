#pragma once
// The OpenGL ES 3.0 render server, drawing into a platform::Window's context: onto the window, or into an
// offscreen framebuffer of the window's size in the offscreen mode. Runs on Mesa's llvmpipe.

#include <memory>
#include <string>

#include "platform/render/RenderServer.h"

namespace platform {
class Window;
}

namespace platform::render {

// Null (and the reason) when the context lacks what the server needs or a shader does not compile.
// The window must outlive the server.
std::unique_ptr<RenderServer> CreateGlRenderServer(Window& window, std::string* error = nullptr);

}  // namespace platform::render
