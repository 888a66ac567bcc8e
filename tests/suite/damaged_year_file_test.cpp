// A year file damaged between two runs of the same job: the second run sets it aside, computes
// the year again and prints the same report as the first.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/files.h"
#include "tests/suite/suite_run.h"
#include "tests/support/work_dir.h"

TEST(DamagedYearFile, IsSetAsideAndTheReportIsTheOneOfASoundFile) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        std::string fault;
    };
    const Case cases[] = {
        {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() / 2); },
         "its length is 4476 bytes, not 8952"},
        // Day 70 (March 11) is in the map: its Sun beyond a full circle.
        {"record out of range", [](std::string& bytes) { bytes[(70 + 4) * 24] = '\xFF'; },
         "day 70 holds positions out of range"},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        ASSERT_EQ(prepare_work_dir(), 32);
        const SuiteRun first = run_jobs({JobAnswers{}});
        ASSERT_EQ(first.status, 0) << first.console;
        const std::string report = read_file("LPT1.PRN");
        ASSERT_FALSE(report.empty());

        std::string bytes = read_file("1985PART.EPH");
        c.damage(bytes);
        write_file("1985PART.EPH", bytes);
        std::filesystem::remove("LPT1.PRN");
        const SuiteRun second = run_jobs({JobAnswers{}});
        EXPECT_EQ(second.status, 0) << c.what << "\n" << second.console;
        EXPECT_EQ(count_of(second.console, "Ephemeris file 1985PART.EPH is damaged (" + c.fault +
                                               "); it is set aside as 1985PART.EPH.BAD and its year "
                                               "computed again."),
                  1)
            << c.what << "\n" << second.console;
        EXPECT_EQ(count_of(second.console, "Initializing ephemeris file for year 1985 ..."), 1) << c.what;
        EXPECT_EQ(read_file("1985PART.EPH.BAD"), bytes) << c.what;
        EXPECT_TRUE(read_file("LPT1.PRN") == report) << c.what;
    }
}
