/*
 * Converts a stage's results to compact JSON and back. Both functions use the same member names,
 * so a renamed key has to change in both or stored values are skipped on reading.
 */
#include "services/user/ScoreSet.h"
#include "platform/json/BoundedJson.h"

#include <nlohmann/json.hpp>

namespace HyperCasual::StageScore {
namespace {
using ordered_json = nlohmann::ordered_json;

template <class T>
void Read(const ordered_json& j, const char* name, T& field) {
    // A missing entry or one of the wrong type leaves the field alone; a count written as 3.0 is
    // not an integer here and is skipped.
    auto it = j.find(name);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) field = it->template get<bool>();
    } else {
        if (it->is_number_integer()) field = it->template get<T>();
    }
}
}  // namespace

std::string ToJson(const ScoreSet& s) {
    ordered_json j;
    j["playCount"] = s.playCount;
    j["clearCount"] = s.clearCount;
    j["lastScore"] = s.lastScore;
    j["lastContinueCount"] = s.lastContinueCount;
    j["totalScore"] = s.totalScore;
    j["totalContinueCount"] = s.totalContinueCount;
    j["bestScore"] = s.bestScore;
    j["isStartStageCalled"] = s.isStartStageCalled;
    return j.dump();
}

// False leaves the set untouched. On success, members absent from the text keep what the caller
// passed in, so start from a fresh ScoreSet to get zeros.
bool FromJson(std::string_view json, ScoreSet& s) {
    const ordered_json j = platform::json::ParseBounded<ordered_json>(json);
    if (!j.is_object()) return false;
    Read(j, "playCount", s.playCount);
    Read(j, "clearCount", s.clearCount);
    Read(j, "lastScore", s.lastScore);
    Read(j, "lastContinueCount", s.lastContinueCount);
    Read(j, "totalScore", s.totalScore);
    Read(j, "totalContinueCount", s.totalContinueCount);
    Read(j, "bestScore", s.bestScore);
    Read(j, "isStartStageCalled", s.isStartStageCalled);
    return true;
}

}  // namespace HyperCasual::StageScore
