#pragma once
// The results of one stage, stored as JSON in the stage log.

#include <cstdint>
#include <string>
#include <string_view>

namespace HyperCasual::StageScore {

struct ScoreSet {
    int playCount = 0;
    int clearCount = 0;
    int64_t lastScore = 0;
    int lastContinueCount = 0;
    int64_t totalScore = 0;
    int totalContinueCount = 0;
    int64_t bestScore = 0;
    bool isStartStageCalled = false;

    double AverageScore() const {
        return clearCount == 0 ? 0.0 : static_cast<double>(totalScore) / clearCount;
    }
};

std::string ToJson(const ScoreSet& set);
bool FromJson(std::string_view json, ScoreSet& set);

}  // namespace HyperCasual::StageScore
