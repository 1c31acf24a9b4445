/*
 * Collects seconds per frame in four vectors that Add grows together, so frames() may read the
 * length of just one, and leaves all sorting to Print at the end of the run.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace app {

namespace {
// The nearest-rank percentile of the sorted values.
double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    // Adding just under 1 and truncating rounds up, while a whole product stays put: of 10 values
    // p50 gives 5.999999, rank 5, and p95 gives 10.499999, rank 10.
    const auto rank = static_cast<size_t>(p / 100.0 * static_cast<double>(sorted.size()) + 0.999999);
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}
}  // namespace

FrameStats::FrameStats(int expectedFrames) {
    // Reserved up front so that taking the figures adds no allocation to the frames measured.
    const size_t n = expectedFrames > 0 ? static_cast<size_t>(expectedFrames) : 60 * 60 * 10;
    for (auto* v : {&logic_, &physics_, &drawing_, &whole_}) v->reserve(n);
}

void FrameStats::Add(const engine::FrameCosts& costs) {
    logic_.push_back(costs.logic);
    physics_.push_back(costs.physics);
    drawing_.push_back(costs.drawing);
    // Summed per frame, since the parts may peak in different frames and their percentiles do not
    // add up.
    whole_.push_back(costs.logic + costs.physics + costs.drawing);
}

void FrameStats::Print(std::ostream& out) const {
    char line[160];
    std::snprintf(line, sizeof line, "frame CPU time over %zu frames, in ms:\n%-12s %9s %9s %9s %9s\n",
                  frames(), "", "p50", "p95", "p99", "max");
    out << line;
    const std::pair<const char*, const std::vector<double>*> rows[] = {
        {"logic", &logic_}, {"physics", &physics_}, {"drawing", &drawing_}, {"whole frame", &whole_}};
    for (const auto& [name, values] : rows) {
        // Sorts a copy: the method is const and the stored values stay in frame order.
        std::vector<double> sorted = *values;
        std::sort(sorted.begin(), sorted.end());
        std::snprintf(line, sizeof line, "%-12s %9.4f %9.4f %9.4f %9.4f\n", name,
                      Percentile(sorted, 50) * 1e3, Percentile(sorted, 95) * 1e3,
                      Percentile(sorted, 99) * 1e3, sorted.empty() ? 0.0 : sorted.back() * 1e3);
        out << line;
    }
}

}  // namespace app
