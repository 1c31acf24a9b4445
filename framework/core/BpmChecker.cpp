#include "framework/core/BpmChecker.h"

#include "engine/core/Time.h"

namespace Orvik {

void BpmChecker::StartMeasure() {
    count = 0;
    startTime = static_cast<float>(engine::Time::time());
}

float BpmChecker::EndMeasure() {
    const float elapsed = static_cast<float>(engine::Time::time()) - startTime;
    // No time measured yet: no rate rather than a division by zero.
    const float bpm = elapsed > 0 ? 60.0f / elapsed * static_cast<float>(count) : 0.0f;
    engine::Debug::Log("bpm: " + std::to_string(bpm) + " time: " + std::to_string(elapsed));
    return bpm;
}

}  // namespace Orvik
