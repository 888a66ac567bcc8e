// A job that cannot be reported stops before anything of it is printed, its wheel page
// included; once the cause is mended, a restart prints the job once, as an uninterrupted run does.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/files.h"
#include "tests/suite/suite_run.h"
#include "tests/support/work_dir.h"
#include "stages/stage_table.h"

namespace {

JobAnswers wheel_job() {
    JobAnswers job;
    job.wheel = true;
    job.starting = "3/1/1985";
    job.ending = "3/7/1985";
    return job;
}

// Job entry only: the run stops where the job interpreter would start.
void enter_jobs() {
    ScriptedConsole scripted(dialog_script({wheel_job()}));
    StageStateBlock block{};
    RunLimits limits;
    limits.stop_before = StageName::qxprep;
    ASSERT_EQ(run_stages(StageName::qxfront, block, scripted.console, suite_stage_table(), limits), 0);
}

struct Breakage {
    const char* what;
    const char* file;
    std::string broken;      // the file's bytes while broken; empty: the file is removed
    std::size_t kept = 0;    // when not 0, the file is cut to this many bytes instead
    const char* message;
    bool empty = false;      // the file is left empty instead
    long poke_at = -1;       // when not -1, the byte there is replaced by `poke` instead
    char poke = 0;
};

}  // namespace

TEST(ChecksBeforePrinting, AJobThatWouldStopPrintsNothingUntilMended) {
    std::string uninterrupted;
    {
        TempWorkDir dir;
        ASSERT_EQ(prepare_work_dir(), 32);
        ASSERT_EQ(run_jobs({wheel_job()}).status, 0);
        uninterrupted = read_file("LPT1.PRN");
    }
    // Pluto's table cut to its first 212 records still serves the chart of 1984, not the year
    // 1985 the report needs.
    const Breakage breakages[] = {
        {"an aspect table entry cut short", "ASPECT.DAT", "Aspect table\r\nName,Angle,Orb,Quality\r\nConjunction,360,", 0,
         "is cut short, job terminated"},
        {"the format file missing", "F$O$R$M$.1", "", 0, "Format file F$O$R$M$.1 cannot be read; job stopped."},
        {"the format file empty", "F$O$R$M$.1", "", 0, "Format file F$O$R$M$.1 is empty; job stopped.", true},
        {"a title line with a control character", "TITLE.FIL", "Astro\tServices\r\n", 0,
         "Title file TITLE.FIL: title line 1 holds a control character at column 6"},
        {"a control character in the natal data", "D$A$T$A$.0", "", 0,
         "The natal data file D$A$T$A$.NAT holds a control character in the name at column 4.", false, 3, '\x1b'},
        {"a planet table that ends too soon", "PLUTO.EPH", "", 212 * 12,
         "The ephemeris of 1985 cannot be computed: The planet table PLUTO.EPH"},
        // The exponent byte of record 5's latitude made far too large.
        {"a planet table with a record out of range", "PLUTO.EPH", "", 0,
         "The planet table PLUTO.EPH is damaged: in record 5 the latitude", false, 4 * 12 + 7, '\x9f'},
        {"a delineation file with a tab in a text", "MATRNA.DYS", "", 0,
         "Delineation file MATRNA.DYS is damaged: record 2 holds the character code 9 in column 37. Job stopped.",
         false, 100, '\t'},
    };
    for (const Breakage& b : breakages) {
        TempWorkDir dir;
        ASSERT_EQ(prepare_work_dir(), 32);
        enter_jobs();
        const std::string whole = read_file(b.file);
        std::string broken = b.kept > 0 ? whole.substr(0, b.kept) : b.broken;
        if (b.poke_at >= 0) broken = std::string(whole).replace(static_cast<std::size_t>(b.poke_at), 1, 1, b.poke);
        if (b.empty)
            write_file(b.file, "");
        else if (broken.empty())
            std::filesystem::remove(b.file);
        else
            write_file(b.file, broken);

        const SuiteRun stopped = run_suite_script("\x12\n");
        EXPECT_EQ(stopped.status, 1) << b.what;
        EXPECT_NE(stopped.console.find(b.message), std::string::npos) << b.what << ":\n" << stopped.console;
        EXPECT_FALSE(file_present("LPT1.PRN")) << b.what << ": something was printed";
        EXPECT_EQ(read_text_lines("I!FCF").value_or(std::vector<std::string>{}).size(), 26u) << b.what;

        write_file(b.file, whole);
        const SuiteRun mended = run_suite_script("\x12\n");
        EXPECT_EQ(mended.status, 0) << b.what << ":\n" << mended.console;
        EXPECT_TRUE(read_file("LPT1.PRN") == uninterrupted) << b.what;
    }
}
