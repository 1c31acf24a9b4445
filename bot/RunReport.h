#pragma once
// What a run achieved, level by level: one entry per result (a clear, or a failure that was not
// continued), the totals, and how the run was made (seed, version, how long it took). Written as JSON,
// whole or not at all.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bot {

struct ResultEntry {
    int level = 0;            // counted from 0
    bool cleared = false;     // else a failure that was not continued
    std::string failureType;  // "Crashed", "Submerged" or "FrameOut"; empty for a clear
    int score = 0;
    int coins = 0;        // earned in the attempt
    int continues = 0;    // continues taken on the way to this result
    uint64_t frames = 0;  // since the previous result (or the start)
    double simulatedSeconds = 0;
};

struct RunFacts {
    std::optional<uint32_t> seed;
    std::string version;
    std::string player;  // "bot", "touch" or "person"
    float botSkill = 1.0f;
    std::string stoppedBy;  // "levels", "frames", "signal", "window" ...
    uint64_t framesRun = 0;
    double simulatedSecondsRun = 0;
    double wallSeconds = 0;
};

class RunReport {
  public:
    // Adds an entry and keeps the totals.
    void Add(const ResultEntry& entry);

    const std::vector<ResultEntry>& entries() const { return entries_; }
    int results() const { return static_cast<int>(entries_.size()); }
    int clears() const { return clears_; }

    // The frame count and the clock at the last result, to attribute the next entry's share.
    uint64_t framesAtLastResult() const { return framesAtLast_; }
    double secondsAtLastResult() const { return secondsAtLast_; }
    void MarkResultAt(uint64_t frame, double seconds) {
        framesAtLast_ = frame;
        secondsAtLast_ = seconds;
    }

    std::string ToJson(const RunFacts& facts) const;
    // Empty on success, else why the file could not be written (the old content is kept).
    std::string Write(const std::string& path, const RunFacts& facts) const;

  private:
    std::vector<ResultEntry> entries_;
    int clears_ = 0;
    long long score_ = 0, coins_ = 0, continues_ = 0;
    uint64_t frames_ = 0;
    double seconds_ = 0;
    uint64_t framesAtLast_ = 0;
    double secondsAtLast_ = 0;
};

}  // namespace bot
