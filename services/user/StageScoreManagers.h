#pragma once
// Ready-made stage logs for other kinds of scoring.

#include <memory>
#include <string>

#include "services/user/StageScoreManager.h"

namespace HyperCasual::StageScore {

class StageScoreManagers {
  public:
    // A log where a smaller score is better (times, moves).
    static std::unique_ptr<StageScoreManager> CreateLowerIsBetter(const std::string& name);
};

}  // namespace HyperCasual::StageScore
