#include "bot/RunReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/files/AtomicFile.h"
#include "tests/platform/files/FileSizeLimit.h"
#include "tests/platform/files/SmallDisk.h"
#include "tests/platform/files/TempFolder.h"

// The report of an earlier run survives a disk that fills up under the next one, and the failure is told.
TEST(RunReport, AFullDiskKeepsTheLastReportAndSaysWhy) {
    testing_support::SmallDisk disk(256 * 1024);
    testing_support::TempFolder plain;
    const std::string folder = disk.ok() ? disk.path() : plain.path();
    const std::string path = folder + "/report.json";
    bot::RunReport report;
    bot::RunFacts first;
    first.stoppedBy = "levels";
    ASSERT_EQ(report.Write(path, first), "");
    const auto before = platform::files::ReadWholeFile(path);
    ASSERT_TRUE(before);

    bot::RunFacts second = first;
    second.stoppedBy = "quit";
    std::string error;
    {
        // A disk that really fills where one can be mounted, else a file-size limit that fails the same way.
        std::unique_ptr<testing_support::FileSizeLimit> limit;
        if (disk.ok())
            disk.Fill(0);
        else
            limit = std::make_unique<testing_support::FileSizeLimit>(1);
        error = report.Write(path, second);
    }
    EXPECT_NE(error, "");
    EXPECT_EQ(platform::files::ReadWholeFile(path), before);
    if (disk.ok()) disk.Free();
    EXPECT_EQ(report.Write(path, second), "");
    EXPECT_NE(platform::files::ReadWholeFile(path), before);
}
