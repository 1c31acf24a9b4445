// The --touch script: whatever the text, a refusal says why and an accepted script keeps its rules.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/input/TouchScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = platform::TouchScript::Parse(text, &error);
    if (!script) {
        if (error.empty()) std::abort();  // a refused script must say what is wrong
        return 0;
    }
    double last = 0;
    bool down = false;
    for (const platform::TouchStep& step : script->steps()) {
        if (!std::isfinite(step.time) || step.time < last) std::abort();  // time never goes backwards
        if (step.hasPosition && (!std::isfinite(step.x) || !std::isfinite(step.y))) std::abort();
        switch (step.action) {
            case platform::TouchStep::Action::Down:
                if (down) std::abort();
                down = true;
                break;
            case platform::TouchStep::Action::Move:
                if (!down || !step.hasPosition) std::abort();
                break;
            case platform::TouchStep::Action::Up:
                if (!down) std::abort();
                down = false;
                break;
        }
        last = step.time;
    }
    return 0;
}
