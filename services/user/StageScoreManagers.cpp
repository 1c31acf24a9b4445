/*
 * Builds a stage log whose rule is strict: 90 beats a best of 100, another 100 does not.
 */
#include "services/user/StageScoreManagers.h"

namespace HyperCasual::StageScore {

std::unique_ptr<StageScoreManager> StageScoreManagers::CreateLowerIsBetter(const std::string& name) {
    return std::make_unique<StageScoreManager>(
        name, [](int64_t previous, int64_t score) { return score < previous; });
}

}  // namespace HyperCasual::StageScore
