/*
 * Passes render warnings to a replaceable sink, or to stderr while none is set.
 */
#include "platform/render/RenderLog.h"

#include <cstdio>
#include <string>

namespace platform::render {
namespace {
RenderLogSink& Sink() {
    static RenderLogSink sink;
    return sink;
}
}  // namespace

void SetRenderLogSink(RenderLogSink sink) {
    Sink() = std::move(sink);
}

void RenderWarning(std::string_view message) {
    if (Sink()) {
        Sink()(message);
        return;
    }
    // A string_view need not end in a zero byte, so the precision bounds the read.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace platform::render
