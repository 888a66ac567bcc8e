// A saved chart file damaged between two runs: the job that uses it stops with the chart file's
// message before anything of it is printed, and keeps its place in the job control file; once
// the chart is mended, a restart prints the job as an uninterrupted run does.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/files.h"
#include "tests/suite/suite_run.h"
#include "tests/support/work_dir.h"

TEST(DamagedChart, StopsTheJobBeforeAnythingIsPrintedUntilMended) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;  // record 2 begins at byte 128
        std::string fault;
    };
    const Case cases[] = {
        {"month 13", [](std::string& bytes) { bytes[128 + 88] = 13; },
         "the date of birth 13/14/1984 is no calendar date"},
        {"a cusp beyond a full circle", [](std::string& bytes) { bytes[128 + 8] = bytes[128 + 9] = '\xFF'; },
         "cusp 5 is out of range"},
        {"a control character in the name", [](std::string& bytes) { bytes[128 + 24 + 4] = '\x1B'; },
         "the name holds a control character"},
    };
    TempWorkDir dir;
    ASSERT_EQ(prepare_work_dir(), 32);
    JobAnswers job;
    job.input = FileUse::saved;
    job.input_name = "smith";
    job.wheel = true;
    job.ending = "3/7/1985";
    ASSERT_EQ(run_jobs({job}).status, 0);
    job.input = FileUse::existing;
    std::filesystem::remove("LPT1.PRN");
    const SuiteRun uninterrupted = run_jobs({job});
    ASSERT_EQ(uninterrupted.status, 0) << uninterrupted.console;
    const std::string printed = read_file("LPT1.PRN");
    const std::string sound = read_file("SMITH.CHT");

    for (const Case& c : cases) {
        std::string damaged = sound;
        c.damage(damaged);
        write_file("SMITH.CHT", damaged);
        std::filesystem::remove("LPT1.PRN");
        const SuiteRun stopped = run_jobs({job});
        EXPECT_EQ(stopped.status, 1) << c.what;
        EXPECT_EQ(count_of(stopped.console, "Chart file SMITH.CHT is damaged: " + c.fault +
                                                "; the job control file I!FCF is kept"),
                  1)
            << c.what << ":\n" << stopped.console;
        EXPECT_FALSE(file_present("LPT1.PRN")) << c.what << ": something was printed";
        EXPECT_EQ(read_text_lines("I!FCF").value_or(std::vector<std::string>{}).size(), 26u) << c.what;
        EXPECT_EQ(read_file("SMITH.CHT"), damaged) << c.what;

        write_file("SMITH.CHT", sound);
        const SuiteRun mended = run_suite_script("\x12\n");
        EXPECT_EQ(mended.status, 0) << c.what << ":\n" << mended.console;
        EXPECT_TRUE(read_file("LPT1.PRN") == printed) << c.what;
        EXPECT_FALSE(file_present("I!FCF")) << c.what;
    }
}
