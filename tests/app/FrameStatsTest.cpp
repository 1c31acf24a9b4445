#include "app/FrameStats.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The printed row of one part: its name, then p50, p95, p99 and max.
std::string Row(const std::string& table, const std::string& name) {
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name, 0) == 0) return line;
    return {};
}

TEST(FrameStats, PrintsNearestRankPercentilesOfEachPartInMilliseconds) {
    app::FrameStats stats(200);
    // 200 frames: logic 1..200 µs, physics a steady 50 µs, drawing nothing but one slow frame.
    for (int i = 1; i <= 200; ++i) stats.Add({i * 1e-6, 50e-6, i == 200 ? 3e-3 : 0.0});
    std::ostringstream out;
    stats.Print(out);
    const std::string table = out.str();
    EXPECT_NE(table.find("over 200 frames"), std::string::npos);
    struct Case {
        const char* part;
        const char* row;
    };
    const Case cases[] = {
        {"logic", "logic           0.1000    0.1900    0.1980    0.2000"},
        {"physics", "physics         0.0500    0.0500    0.0500    0.0500"},
        {"drawing", "drawing         0.0000    0.0000    0.0000    3.0000"},
        {"whole frame", "whole frame     0.1500    0.2400    0.2480    3.2500"},
    };
    for (const Case& c : cases) EXPECT_EQ(Row(table, c.part), c.row) << table;
}

}  // namespace
