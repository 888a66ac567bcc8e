// A run interrupted before its report and restarted with Ctrl-R at the banner, and a report in a
// zone east of Greenwich, which has no day shift.
#include <gtest/gtest.h>

#include "common/files.h"
#include "tests/suite/printed_report.h"
#include "tests/suite/report_checks.h"
#include "tests/suite/sky_check.h"
#include "tests/suite/suite_run.h"
#include "tests/support/work_dir.h"
#include "stages/stage_table.h"

namespace {

JobAnswers short_chart_job() {
    JobAnswers job;
    job.starting = "3/1/1985";
    job.ending = "3/7/1985";
    return job;
}

}  // namespace

TEST(Restart, CtrlRAtTheBannerRunsTheInterruptedJobAsIfNothingHappened) {
    std::string uninterrupted;
    {
        TempWorkDir dir;
        ASSERT_EQ(prepare_work_dir(), 32);
        ASSERT_EQ(run_jobs({short_chart_job()}).status, 0);
        uninterrupted = read_file("LPT1.PRN");
    }
    TempWorkDir dir;
    ASSERT_EQ(prepare_work_dir(), 32);
    {
        // The run stops where the report stage would start, as if the machine went off.
        ScriptedConsole scripted(dialog_script({short_chart_job()}));
        StageStateBlock block{};
        RunLimits limits;
        limits.stop_before = StageName::qxreport;
        ASSERT_EQ(run_stages(StageName::qxfront, block, scripted.console, suite_stage_table(), limits), 0);
    }
    EXPECT_EQ(read_text_lines("I!FCF").value_or(std::vector<std::string>{}).size(), 26u);
    EXPECT_TRUE(file_present("D$A$T$A$.NAT"));
    EXPECT_TRUE(file_present("F$O$R$M$.1"));
    EXPECT_FALSE(file_present("LPT1.PRN"));

    const SuiteRun restart = run_suite_script("\x12\n");
    ASSERT_EQ(restart.status, 0) << restart.console;
    EXPECT_EQ(count_of(restart.console, "Ready printer, then hit return "), 1);
    EXPECT_EQ(count_of(restart.console, "Please choose one by number:"), 0);
    EXPECT_EQ(read_file("LPT1.PRN"), uninterrupted);
    EXPECT_FALSE(file_present("I!FCF"));
    EXPECT_FALSE(file_present("D$A$T$A$.NAT"));
    EXPECT_FALSE(file_present("D$A$T$A$.CHT"));
    EXPECT_FALSE(file_present("F$O$R$M$.1"));
}

TEST(Zones, AZoneEastOfGreenwichReportsItsOwnDaysAndTimes) {
    TempWorkDir dir;
    ASSERT_EQ(prepare_work_dir(), 32);
    // One chart, saved by the first job and used again by the second.
    JobAnswers west = short_chart_job();
    west.input = FileUse::saved;
    west.input_name = "same";
    JobAnswers east = short_chart_job();
    east.input = FileUse::existing;
    east.input_name = "same";
    east.zone = "bst";       // not in the table: the hours are asked
    east.zone_hours = "-1";  // one hour east
    const SuiteRun run = run_jobs({west, east});
    ASSERT_EQ(run.status, 0) << run.console;
    const std::vector<PrintedReport> reports = printed_reports(printed_pages_of_work_dir());
    ASSERT_EQ(reports.size(), 2u);
    const PrintedReport& in_est = reports[0];
    const PrintedReport& in_bst = reports[1];
    std::vector<std::string> days;
    for (int day = 1; day <= 7; ++day) days.push_back(report_date_text(3, day, 1985));
    EXPECT_EQ(distinct_days(in_bst), days);
    EXPECT_EQ(in_bst.foot_dates.back(), " 3/08/1985");
    for (const PrintedPhenomenon& p : in_bst.phenomena) EXPECT_EQ(p.time.substr(9), "BST ") << p.text;
    EXPECT_GT(expect_sun_positions(in_bst, -1, 55, false), 0);

    // The phenomena both reports share come at the same instant, six hours apart on the clock.
    int matched = 0;
    for (const PrintedPhenomenon& e : in_bst.phenomena) {
        const double instant_bst = report_instant_tt(e.date, e.time, -1, 0);
        for (const PrintedPhenomenon& w : in_est.phenomena) {
            if (w.text != e.text) continue;
            EXPECT_NEAR(report_instant_tt(w.date, w.time, 5, 0), instant_bst, 1.5 / 1440) << e.text;
            ++matched;
        }
    }
    EXPECT_GT(matched, 5);
}
