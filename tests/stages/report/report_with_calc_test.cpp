// The report with the real computation stage: the printed report is the same whether the year
// files were there before the run or were computed during it, with its pauses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/files.h"
#include "tests/stages/report/report_fixtures.h"
#include "tests/support/work_dir.h"
#include "stages/stage_table.h"

namespace {

// Runs the report together with the real computation stage and checks that computing year files on
// the way leaves no trace in the printed text. The table puts qxcalc_stage and qxreport_stage in
// their places and stop_stage in the other three. One run starts without year files and pauses to
// compute them; its year files are then carried into a second directory, where the same job must
// print the same text without any computation.
const StageTable& stages_with_calc() {
    static const StageTable table{{stop_stage, stop_stage, qxcalc_stage, qxreport_stage, stop_stage}};
    return table;
}

// Copies five planet tables into the current work directory, so a TempWorkDir must exist first.
// The run that finds its year files ready gets none of them.
void planet_tables() {
    for (const char* name : {"JUPITER.EPH", "SATURN.EPH", "URANUS.EPH", "NEPTUNE.EPH", "PLUTO.EPH"})
        copy_into_work_dir(source_path(std::string("data/planets/") + name));
}

StageStateBlock chart_job(const JobSpec& job, int16_t chart_flags) {
    StageStateBlock b = ready_block(job);
    const float natal[16] = {280.5f, 75.25f, 300.0f, 33.3f, 140.0f, 222.2f, 300.1f, 181.0f,
                             250.0f, 199.9f, 88.8f, 123.4f, 33.0f, 200.0f, 5.0f, 77.0f};
    for (int i = 1; i <= 16; ++i) b.natal_positions[i] = natal[i - 1];
    // Cusps 31 degrees apart from 0, so house 2 begins at 31 and house 12 at 341. The houses are
    // thus unequal: the last one spans 19 degrees.
    for (int h = 1; h <= 12; ++h) b.natal_cusps[h] = static_cast<float>((h - 1) * 31 % 360);
    b.natal_cusps[13] = b.natal_cusps[1];
    b.natal_zone_hours = 5;
    b.delta_t = job.delta_t;
    b.natal_sidereal_offset = 335.98;
    b.chart_flags = chart_flags;
    // The job asks for precession in both rounds, so this line is what switches it off for flags
    // 16.
    if (chart_flags & 16) b.precession_correction = no;
    return b;
}

}  // namespace

TEST(ReportWithCalc, SameReportWhetherYearFilesExistedOrWereComputed) {
    for (int16_t flags : {int16_t{0}, int16_t{16}}) {
        JobSpec job;
        job.hours_from_greenwich = -5;
        job.delta_t = 55;
        job.precession = true;
        job.transit_transit = true;
        job.into_house = true;
        job.starting_date = "12/10/1985";
        job.ending_date = " 1/20/1986";

        // These strings carry the report and the year files out of the first directory, which
        // disappears at the end of the inner scope.
        std::string computed_report;
        std::string year_1985, year_1986;
        {
            TempWorkDir dir;
            planet_tables();
            write_job_control_file(1);
            write_format_file("TEST.FMT");
            StageStateBlock b = chart_job(job, flags);
            ASSERT_FALSE(file_present("1985PART.EPH"));
            // The run begins in qxcalc with a request for ephemeris data, as no year file exists
            // yet.
            b.ephemeris_request = yes;
            const ReportRunResult run = run_report(b, stages_with_calc(), {}, StageName::qxcalc);
            ASSERT_EQ(run.status, 0) << run.console;
            EXPECT_NE(run.console.find("Pausing to compute missing ephemeris data ..."),
                      std::string::npos);
            EXPECT_NE(run.console.find("Initializing ephemeris file for year 1986 ..."),
                      std::string::npos);
            computed_report = read_file("LPT1.PRN");
            year_1985 = read_file("1985PART.EPH");
            year_1986 = read_file("1986PART.EPH");
        }
        TempWorkDir dir;
        write_file("1985PART.EPH", year_1985);
        write_file("1986PART.EPH", year_1986);
        write_job_control_file(1);
        write_format_file("TEST.FMT");
        const ReportRunResult run = run_report(chart_job(job, flags), stages_with_calc());
        ASSERT_EQ(run.status, 0) << run.console;
        // Proves that the second report came from the files alone.
        EXPECT_EQ(std::count(run.visited.begin(), run.visited.end(), StageName::qxcalc), 0);
        // Keeps two nearly empty reports from counting as a match.
        EXPECT_GT(computed_report.size(), 10000u);
        EXPECT_EQ(read_file("LPT1.PRN"), computed_report) << flags;
    }
}
