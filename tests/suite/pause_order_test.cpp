// A job whose report pauses for missing year days prints the same bytes as the same job run with
// the days already there. The job (in pause_order/) has a crowded aspect table; the day before a
// paused day holds phenomena of the same minute, whose order a second search of that day changed.
#include <gtest/gtest.h>

#include <string>

#include "common/files.h"
#include "tests/suite/suite_run.h"
#include "tests/support/work_dir.h"
#include "stages/stage_table.h"

namespace {

void copy_case_files() {
    for (const char* name : {"ASPECT.DAT", "DEFAULT.FMT", "I!FCF", "R001.NAT"})
        copy_into_work_dir(source_path(std::string("tests/suite/pause_order/") + name));
}

// The job interpreter started as after job entry, until the run comes back to job entry.
std::string run_interpreter() {
    ScriptedConsole scripted("");
    StageStateBlock block{};
    RunLimits limits;
    limits.stop_before = StageName::qxfront;
    EXPECT_EQ(run_stages(StageName::qxprep, block, scripted.console, suite_stage_table(), limits), 0);
    return scripted.output();
}

}  // namespace

TEST(PauseOrder, ThePausedRunPrintsWhatTheRunWithItsDaysPresentPrints) {
    TempWorkDir dir;
    ASSERT_EQ(prepare_work_dir(), 32);
    copy_case_files();
    const std::string paused_console = run_interpreter();
    EXPECT_NE(paused_console.find("Pausing to compute missing ephemeris data ..."), std::string::npos);
    const std::string paused = read_file("LPT1.PRN");

    delete_file("LPT1.PRN");
    copy_into_work_dir(source_path("tests/suite/pause_order/I!FCF"));
    const std::string present_console = run_interpreter();
    EXPECT_EQ(present_console.find("Pausing"), std::string::npos);
    const std::string present = read_file("LPT1.PRN");

    EXPECT_GT(present.size(), 5000u);
    EXPECT_EQ(paused, present);
    // Two phenomena of the same minute, in the order of the exchange sort of a run without pauses.
    const std::size_t quincunx = present.find(" 9:16 AM GMT      Trans. Venus 11Sg01 quincunx Natal Midheaven");
    const std::size_t conjunct = present.find(" 9:16 AM GMT       Trans. Venus 11Sg01 conjunct Natal Mercury");
    ASSERT_NE(quincunx, std::string::npos);
    ASSERT_NE(conjunct, std::string::npos);
    EXPECT_LT(quincunx, conjunct);
}
