#pragma once
// Writes down the run's finger, frame by frame, as a touch script in the format `--touch` reads, so the
// same run replays on the same seed: the way to turn a strange run into a test. The first finger is
// recorded; without a touch screen the left mouse button stands in for it. Added after the input system,
// it reads what that system reported for the frame.

#include <string>

#include "engine/core/Runtime.h"

namespace bot {

class TouchRecorder final : public engine::EngineSystem {
  public:
    void PollInput() override;

    // The script so far (a finger still down stays down: the replay ends with it held).
    const std::string& script() const { return script_; }
    // Empty on success, else why the file could not be written.
    std::string Write(const std::string& path) const;

  private:
    void Step(const char* verb, double time, float x, float y);

    std::string script_;
    bool down_ = false;
    float x_ = 0, y_ = 0;
};

}  // namespace bot
