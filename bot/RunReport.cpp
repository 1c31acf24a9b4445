/*
 * Collects the results of a run and turns them into JSON text or a file. Add stores an entry and
 * sums it into the running totals in the same call, so ToJson prints the totals without adding
 * them up again. Write saves what ToJson returns, and neither changes the report.
 */
#include "bot/RunReport.h"

#include <nlohmann/json.hpp>

#include "platform/files/AtomicFile.h"

namespace bot {

using nlohmann::ordered_json;

void RunReport::Add(const ResultEntry& entry) {
    entries_.push_back(entry);
    clears_ += entry.cleared ? 1 : 0;
    score_ += entry.score;
    coins_ += entry.coins;
    continues_ += entry.continues;
    frames_ += entry.frames;
    seconds_ += entry.simulatedSeconds;
}

// Keys appear in the order they are assigned here, because ordered_json keeps insertion order.
std::string RunReport::ToJson(const RunFacts& facts) const {
    ordered_json doc;
    doc["version"] = facts.version;
    // Both branches are wrapped because the conditional operator needs one common type; a run
    // without a seed gets null, not 0.
    doc["seed"] = facts.seed ? ordered_json(*facts.seed) : ordered_json(nullptr);
    doc["player"] = facts.player;
    if (facts.player == "bot") doc["botSkill"] = facts.botSkill;
    ordered_json list = ordered_json::array();
    for (const ResultEntry& e : entries_) {
        ordered_json item;
        item["level"] = e.level;
        item["result"] = e.cleared ? "clear" : "failure";
        item["failureType"] = e.cleared ? ordered_json(nullptr) : ordered_json(e.failureType);
        item["score"] = e.score;
        item["coins"] = e.coins;
        item["continues"] = e.continues;
        item["frames"] = e.frames;
        item["simulatedSeconds"] = e.simulatedSeconds;
        list.push_back(std::move(item));
    }
    doc["entries"] = std::move(list);
    ordered_json totals;
    totals["results"] = entries_.size();
    totals["clears"] = clears_;
    // Cast first to keep the subtraction signed: 5 entries with 3 clears give 2 failures.
    totals["failures"] = static_cast<int>(entries_.size()) - clears_;
    totals["score"] = score_;
    totals["coins"] = coins_;
    totals["continues"] = continues_;
    totals["frames"] = frames_;
    totals["simulatedSeconds"] = seconds_;
    doc["totals"] = std::move(totals);
    doc["stoppedBy"] = facts.stoppedBy;
    // Supplied by the caller, so it can differ from the frames total, which sums only the recorded
    // entries.
    doc["framesRun"] = facts.framesRun;
    doc["simulatedSecondsRun"] = facts.simulatedSecondsRun;
    doc["wallSeconds"] = facts.wallSeconds;
    return doc.dump(2) + "\n";
}

std::string RunReport::Write(const std::string& path, const RunFacts& facts) const {
    const platform::files::FileResult r = platform::files::WriteWholeFile(path, ToJson(facts));
    return r ? std::string() : r.error;
}

}  // namespace bot
