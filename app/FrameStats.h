#pragma once
// --stats: every frame's CPU time, split into logic, physics and drawing, summed up at exit as
// percentiles a person can read.

#include <iosfwd>
#include <vector>

#include "engine/core/Runtime.h"

namespace app {

class FrameStats {
  public:
    explicit FrameStats(int expectedFrames);
    void Add(const engine::FrameCosts& costs);
    // A table of p50, p95, p99 and max in milliseconds, one row per part and one for the whole frame.
    void Print(std::ostream& out) const;
    size_t frames() const { return logic_.size(); }

  private:
    std::vector<double> logic_, physics_, drawing_, whole_;
};

}  // namespace app
