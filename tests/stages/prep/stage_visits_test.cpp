// The visits of the job interpreter within one job, run through the stage runner with small
// stand-ins for the other stages that do to the block and the files what those stages do.
#include <gtest/gtest.h>

#include "formats/format_file.h"

#include "formats/day_map.h"
#include "common/stage_runner.h"
#include "stages/stage_table.h"
#include "tests/stages/prep/builders.h"
#include "tests/support/year_file_fixture.h"

namespace {

// Differs from the 55 of the default job, so a test can tell whether the job's own value was put
// back.
constexpr int16_t chart_delta_t = 99;  // the stand-ins leave a chart's own delta T in the block

// QXCALC: a chart for the chart request, a new year file for the ephemeris request.
Transfer fake_calc(StageStateBlock& block, Console&) {
    // The chart request is looked at first and sends control back to qxprep, which still has to
    // read the chart. The ephemeris request goes on to the report directly.
    if (is_yes(block.chart_request)) {
        write_chart(block.chart_file_name);
        block.delta_t = chart_delta_t;
        // Cleared once served; fake_calc would otherwise take a later ephemeris request for
        // another chart request.
        block.chart_request = no;
        return hand_over(StageName::qxprep);
    }
    if (is_yes(block.ephemeris_request)) {
        // 48 zero bytes are the two day map records with no day marked. The map in the block is
        // emptied with them, so memory and file agree.
        write_file(block.ephemeris_file_name, std::string(48, '\0'));
        block.ephemeris_day_map = DayMap{};
        block.ephemeris_request = no;
        return hand_over(StageName::qxreport);
    }
    // Reached when neither request is set: the report is told that it is being resumed.
    block.report_resume = yes;
    return hand_over(StageName::qxreport);
}

Transfer fake_wheel(StageStateBlock& block, Console&) {
    block.delta_t = chart_delta_t;
    // Records in the block that the wheel is done. The block is what the stages share, so this is
    // how the next qxprep visit can learn of it.
    block.wheel_printed = yes;
    return hand_over(StageName::qxprep);
}

// Ends the run with status 0, which makes qxreport the last stage in the visit lists of jobs that
// succeed.
Transfer fake_report(StageStateBlock&, Console&) { return end_run(0); }
Transfer fake_front(StageStateBlock&, Console&) { return end_run(0); }

// Only qxprep_stage is the real stage; the other four are the functions above.
const StageTable stand_ins{{fake_front, qxprep_stage, fake_calc, fake_report, fake_wheel}};

struct JobRun {
    int status = 0;
    std::vector<StageName> visited;
    StageStateBlock block;
    std::string output;
};

// Starts at qxprep with a fresh block, so nothing carries over between runs except the files in
// the working directory. The runner fills visited through the pointer, and the empty second limit
// lets the run go on until a stage ends it.
JobRun run_job(const std::string& keys = "") {
    JobRun run;
    ScriptedConsole sc(keys);
    run.status = run_stages(StageName::qxprep, run.block, sc.console, stand_ins,
                            RunLimits{&run.visited, std::nullopt});
    run.output = sc.output();
    return run;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // Moves on by one character after a match, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

using S = StageName;

// Gives each test its own working directory. The member dir is built before SetUp runs, so the
// files put there by relative name land in that directory.
struct StageVisits : ::testing::Test {
    TempWorkDir dir;
    // What the job interpreter checks before a job prints: the aspect table, the format file
    // and the planet tables.
    void SetUp() override {
        copy_into_work_dir(source_path("data/defaults/ASPECT.DAT"));
        ASSERT_TRUE(write_format_file("SMITH.FMT", TransitNatalTable{}, TransitTransitTable{}));
        for (const char* name : {"JUPITER.EPH", "SATURN.EPH", "URANUS.EPH", "NEPTUNE.EPH", "PLUTO.EPH"})
            copy_into_work_dir(source_path(std::string("data/planets/") + name));
    }
};

}  // namespace

TEST_F(StageVisits, ChartToComputeWheelToPrintAndYearFileMissing) {
    JobSpec job;
    job.print_chart = yes;
    write_jobs({job});
    const std::string jobs_before = read_file("I!FCF");

    const JobRun run = run_job();
    EXPECT_EQ(run.status, 0);
    // The first visit to qxprep finds no chart and asks qxcalc for it, the second sends the chart
    // to the wheel, and the third finds no year file and asks qxcalc again. That last request
    // leads straight to the report, without a fourth visit.
    EXPECT_EQ(run.visited, (std::vector<S>{S::qxprep, S::qxcalc, S::qxprep, S::qxwheel, S::qxprep,
                                           S::qxcalc, S::qxreport}));
    const std::string cleared(24, '\n');  // each visit clears the screen
    // Three visits to qxprep give three cleared screens. The second visit prints nothing more, so
    // two of them stand next to each other.
    EXPECT_EQ(run.output, cleared + "Creating chart file SMITH.CHT ...\n" + cleared + cleared +
                              "Initializing ephemeris file for year 1985 ...\n");
    EXPECT_TRUE(std::filesystem::exists("SMITH.CHT"));
    EXPECT_TRUE(std::filesystem::exists("1985PART.EPH"));
    EXPECT_EQ(read_file("I!FCF"), jobs_before);

    const StageStateBlock& b = run.block;
    EXPECT_EQ(b.chart_file_name, "SMITH.CHT");
    EXPECT_EQ(b.ephemeris_file_name, "1985PART.EPH");
    EXPECT_EQ(b.natal_name, "John Smith");
    EXPECT_EQ(b.delta_t, 55);  // the job's value again after the chart stages
    // December 15 is day 334 + 15 = 349. The period runs into 1986, so the last day is the 365 of
    // 1985.
    EXPECT_EQ(b.first_day, 349);
    EXPECT_EQ(b.last_day, 365);
    EXPECT_EQ(b.year_end_crossed, yes);
    EXPECT_EQ(b.current_year, 1985);
    EXPECT_EQ(b.day_shift, yes);
    EXPECT_EQ(b.aspect_count, 5);
    EXPECT_EQ(b.report_line_count, 0);
    EXPECT_EQ(b.report_page_number, 1);
    EXPECT_EQ(b.chart_request, no);
    EXPECT_EQ(b.ephemeris_request, no);
}

TEST_F(StageVisits, YearFilePresentGoesStraightToTheReport) {
    JobSpec job;
    job.print_chart = yes;
    write_jobs({job});
    std::string map = empty_day_map();
    map[0] = '\xC0';  // days 1 and 2
    // The lowest bit of byte 48 is day 48 * 8 = 384, the last the map can hold. Days count from
    // the highest bit of byte 1, so 0xC0, binary 11000000, marks days 1 and 2.
    map[47] = '\x01';
    write_file("1985ALL.EPH", year_file_of(365, map));

    const JobRun run = run_job();
    // One visit to qxcalc, for the chart: with the year file there, the third qxprep visit goes on
    // to the report.
    EXPECT_EQ(run.visited, (std::vector<S>{S::qxprep, S::qxcalc, S::qxprep, S::qxwheel, S::qxprep,
                                           S::qxreport}));
    EXPECT_EQ(run.block.ephemeris_file_name, "1985ALL.EPH");
    EXPECT_TRUE(day_map_bit(run.block.ephemeris_day_map, 1));
    EXPECT_TRUE(day_map_bit(run.block.ephemeris_day_map, 2));
    EXPECT_FALSE(day_map_bit(run.block.ephemeris_day_map, 3));
    EXPECT_TRUE(day_map_bit(run.block.ephemeris_day_map, 384));
    EXPECT_EQ(occurrences(run.output, "Initializing"), 0u);
}

TEST_F(StageVisits, TemporaryNatalDataIsRenamedAndItsChartFoundNextVisit) {
    JobSpec job;
    job.input = "D$A$T$A$.0";
    job.format = "F$O$R$M$.1";
    write_jobs({job});
    // SetUp wrote only SMITH.FMT, and this job names another format file.
    ASSERT_TRUE(write_format_file("F$O$R$M$.1", TransitNatalTable{}, TransitTransitTable{}));
    write_file("D$A$T$A$.0", "natal data record");
    write_file("1985ALL.EPH", year_file_of(365, empty_day_map()));

    const JobRun run = run_job();
    EXPECT_EQ(run.status, 0);
    // The first visit renames the numbered data to .NAT and asks for the chart. On the second
    // visit the numbered file is gone and the chart exists, so the same input name now leads to
    // the chart.
    EXPECT_EQ(run.visited, (std::vector<S>{S::qxprep, S::qxcalc, S::qxprep, S::qxreport}));
    EXPECT_EQ(occurrences(run.output, "Creating chart file D$A$T$A$.CHT ...\n"), 1u);
    EXPECT_FALSE(std::filesystem::exists("D$A$T$A$.0"));
    EXPECT_EQ(read_file("D$A$T$A$.NAT"), "natal data record");
    EXPECT_TRUE(std::filesystem::exists("D$A$T$A$.CHT"));
    EXPECT_EQ(run.block.chart_file_name, "D$A$T$A$.CHT");
    EXPECT_EQ(run.block.format_file_name, "F$O$R$M$.1");
    EXPECT_EQ(run.block.natal_name, "John Smith");
}

TEST_F(StageVisits, EarlierJobsTemporaryChartIsNotTakenForThisJobs) {
    // A run stopped after the earlier job left the job control file, before its temporary
    // files went; the next job's own numbered natal data are still there.
    JobSpec job;
    job.input = "D$A$T$A$.4";
    write_jobs({job});
    write_file("D$A$T$A$.4", "this job's natal data");
    write_file("D$A$T$A$.NAT", "the earlier job's natal data");
    // A name other than the default John Smith, so natal_name shows at the end whose chart was
    // read.
    ChartSpec earlier;
    earlier.name = "Earlier Person";
    write_chart("D$A$T$A$.CHT", earlier);
    write_file("1985ALL.EPH", year_file_of(365, empty_day_map()));

    const JobRun run = run_job();
    EXPECT_EQ(run.status, 0);
    // The visit to qxcalc is the point: had the old chart been accepted, the first visit would
    // have gone straight to the report.
    EXPECT_EQ(run.visited, (std::vector<S>{S::qxprep, S::qxcalc, S::qxprep, S::qxreport}));
    EXPECT_EQ(occurrences(run.output, "Creating chart file D$A$T$A$.CHT ...\n"), 1u);
    EXPECT_EQ(read_file("D$A$T$A$.NAT"), "this job's natal data");
    EXPECT_FALSE(std::filesystem::exists("D$A$T$A$.4"));
    EXPECT_EQ(run.block.natal_name, "John Smith");  // the chart computed for this job
}

TEST_F(StageVisits, JobWithoutChartSkipsChartAndWheel) {
    JobSpec job;
    job.compare = no;
    job.input = "none";
    job.print_chart = yes;  // carried over from an earlier job; no wheel without a chart
    job.start = " 2/ 1/1984";
    job.end = " 3/ 1/1984";
    // 1 hour is 3600 seconds, more than a delta T of 55, so no day shift is expected below.
    job.hours = 1;
    write_jobs({job});
    write_file("1984ALL.EPH", year_file_of(366, empty_day_map()));

    const JobRun run = run_job();
    EXPECT_EQ(run.visited, (std::vector<S>{S::qxprep, S::qxreport}));
    const StageStateBlock& b = run.block;
    EXPECT_EQ(b.chart_file_name, "none");
    // With no chart to read, the natal fields keep their empty and zero values.
    EXPECT_EQ(b.natal_name, "");
    EXPECT_EQ(b.natal_julian_day, 0.0);
    EXPECT_EQ(b.natal_sidereal_offset, 0.0);
    EXPECT_EQ(b.leap_year, 1);
    EXPECT_EQ(b.first_day, 32);
    EXPECT_EQ(b.last_day, 62);
    EXPECT_EQ(b.day_shift, no);
    // "none" must not be treated as a file name whose extension is changed to CHT.
    EXPECT_FALSE(std::filesystem::exists("none.CHT"));
    EXPECT_FALSE(std::filesystem::exists(".CHT"));
}

TEST_F(StageVisits, SiderealChartTurnsOffThePrecessionCorrection) {
    JobSpec job;
    // Set to yes so that the no expected at the end can come only from the chart.
    job.precession = yes;
    write_jobs({job});
    ChartSpec chart;
    chart.flags = 16 + 2;
    write_chart("SMITH.CHT", chart);
    write_file("1985ALL.EPH", year_file_of(365, empty_day_map()));
    const JobRun run = run_job();
    EXPECT_EQ(run.visited, (std::vector<S>{S::qxprep, S::qxreport}));
    EXPECT_EQ(run.block.precession_correction, no);
    EXPECT_EQ(run.block.chart_flags, 18);
}

TEST_F(StageVisits, BadJobControlFileEndsTheRunAndStays) {
    struct Case {
        const char* what;
        // No value means no file at all, which is a different case from a file of zero bytes,
        // though both give the same message.
        std::optional<std::string> bytes;
        std::string message;
        bool stays;
    };
    std::vector<std::string> short_job = JobSpec{}.lines();
    short_job.resize(20);
    std::vector<std::string> bad_date = JobSpec{}.lines();
    // Index 13 is the value of entry 7, the starting date; by the same count 7 is the input file
    // name, 15 the ending date and 19 the hours.
    bad_date[13] = "12/15/85";
    std::vector<std::string> outside = JobSpec{}.lines();
    outside[7] = "../SMITH.NAT";
    std::vector<std::string> no_such_day = JobSpec{}.lines();
    // Passes as month/day/year, with a day no higher than 31, and fails only against the calendar.
    // That is why its message differs from the one for 12/15/85.
    no_such_day[15] = " 2/30/1986";
    std::vector<std::string> no_hours = JobSpec{}.lines();
    no_hours[19] = "nan";
    const Case cases[] = {
        {"missing", std::nullopt, "Job control file I!FCF is missing\n", false},
        {"empty", std::string(), "Job control file I!FCF is missing\n", false},
        {"cut short", crlf_text(short_job),
         "Job control file I!FCF is cut short: its job has 20 of 26 lines\n", true},
        {"bad date", crlf_text(bad_date),
         "Job control file I!FCF: the dates '12/15/85' and ' 1/10/1986' are not a period\n", true},
        {"name outside the directory", crlf_text(outside),
         "Job control file I!FCF: the input file name '../SMITH.NAT' is not a file name of the "
         "working directory\n", true},
        {"impossible date", crlf_text(no_such_day),
         "Job control file I!FCF: the ending date ' 2/30/1986' is not a date of the calendar\n", true},
        {"hours not a number", crlf_text(no_hours),
         "Job control file I!FCF: the value of entry 10 'nan' is not a number\n", true},
    };
    for (const Case& c : cases) {
        // The cases share one directory, and a refused file stays on disk, so the last one is
        // removed before the next case.
        delete_file("I!FCF");
        if (c.bytes) write_file("I!FCF", *c.bytes);
        const JobRun run = run_job();
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.visited, std::vector<S>{S::qxprep}) << c.what;
        // The whole output is compared: one cleared screen and one message, with nothing printed
        // after it.
        EXPECT_EQ(run.output, std::string(24, '\n') + c.message) << c.what;
        EXPECT_EQ(std::filesystem::exists("I!FCF"), c.stays) << c.what;
        if (c.stays) {
            EXPECT_EQ(read_file("I!FCF"), *c.bytes) << c.what;
        }
        EXPECT_FALSE(std::filesystem::exists("SMITH.CHT")) << c.what;
    }
}

TEST_F(StageVisits, MissingTemporaryNatalDataEndsTheRun) {
    JobSpec job;
    job.input = "D$A$T$A$.3";
    write_jobs({job});
    const std::string before = read_file("I!FCF");
    const JobRun run = run_job();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.visited, std::vector<S>{S::qxprep});
    EXPECT_NE(run.output.find("Natal data file D$A$T$A$.3 is missing"), std::string::npos);
    // The job survives the failed run unchanged.
    EXPECT_EQ(read_file("I!FCF"), before);
}

TEST_F(StageVisits, NoAspectFileEndsTheRunBeforeTheYearFile) {
    write_jobs({JobSpec{}});
    write_chart("SMITH.CHT");
    // The chart is in place and the year file is not, so two things are missing after the chart
    // step. The message and the absent 1985PART.EPH show that the aspect file is checked first.
    delete_file("ASPECT.DAT");
    const std::string before = read_file("I!FCF");
    const JobRun run = run_job();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.visited, std::vector<S>{S::qxprep});
    EXPECT_EQ(run.output,
              std::string(24, '\n') + "\n\a\nNo aspect file (ASPECT.DAT), job terminated\n");
    EXPECT_EQ(read_file("I!FCF"), before);
    EXPECT_FALSE(std::filesystem::exists("1985PART.EPH"));
}

TEST_F(StageVisits, ShortChartFileEndsTheRun) {
    write_jobs({JobSpec{}});
    write_file("SMITH.CHT", std::string(130, ' '));
    const JobRun run = run_job();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Chart file SMITH.CHT"), std::string::npos);
}

// A short or damaged chart stops the job in either ephemeris mode: it is not taken for a chart
// of the other mode and computed again over the file.
TEST_F(StageVisits, ShortOrDamagedChartStopsTheJobInEitherMode) {
    std::string damaged = chart_bytes(ChartSpec{});
    // Overwrites one byte, the month in the second record, with the binary value 13. The length
    // stays right, so only the check of the birth date can refuse this chart.
    damaged[chart_record_length + chart_record_2::month] = 13;
    const struct {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"short", std::string(130, ' '), "Chart file SMITH.CHT is shorter than two records"},
        {"month 13", damaged, "Chart file SMITH.CHT is damaged: the date of birth 13/1/1985 is no calendar date"},
    };
    // The order matters: EPHMODE.DAT is written in the second round and stays in the directory, so
    // false has to come before true.
    for (const bool precise : {false, true}) {
        for (const auto& c : cases) {
            write_jobs({JobSpec{}});
            const std::string jobs = read_file("I!FCF");
            if (precise) write_file("EPHMODE.DAT", "PRECISE\r\n");
            write_file("SMITH.CHT", c.bytes);
            const JobRun run = run_job();
            EXPECT_EQ(run.status, 1) << c.what << " precise " << precise;
            EXPECT_EQ(occurrences(run.output, c.message + "; the job control file I!FCF is kept\n"), 1u)
                << c.what << " precise " << precise << ":\n" << run.output;
            EXPECT_EQ(occurrences(run.output, "Creating chart file"), 0u) << c.what << " precise " << precise;
            // A new computation would have written over the chart, so unchanged bytes confirm that
            // none took place.
            EXPECT_EQ(read_file("SMITH.CHT"), c.bytes) << c.what << " precise " << precise;
            EXPECT_EQ(read_file("I!FCF"), jobs) << c.what << " precise " << precise;
        }
    }
}

TEST_F(StageVisits, StopBeforeTheReportLeavesTheReadyBlock) {
    write_jobs({JobSpec{}});
    write_chart("SMITH.CHT");
    write_file("1985ALL.EPH", year_file_of(365, empty_day_map()));
    std::vector<S> visited;
    ScriptedConsole sc("");
    StageStateBlock block;
    // The second limit stops the run before qxreport is entered. It is therefore not in visited,
    // and the block is still as qxprep handed it over.
    EXPECT_EQ(run_stages(S::qxprep, block, sc.console, stand_ins, RunLimits{&visited, S::qxreport}),
              0);
    EXPECT_EQ(visited, std::vector<S>{S::qxprep});
    EXPECT_EQ(block.chart_file_name, "SMITH.CHT");
    EXPECT_EQ(block.time_zone_abbreviation, "EST ");
    EXPECT_EQ(block.hours_from_greenwich, -5.0f);
    EXPECT_EQ(block.transit_transit_delineation, yes);
    EXPECT_EQ(block.print_interpretations, yes);
    EXPECT_EQ(block.starting_date, "12/15/1985");
    EXPECT_EQ(block.ending_date, " 1/10/1986");
    // Aspect names are looked up from index 1 and keep the blanks on both sides.
    EXPECT_EQ(block.aspect_names[1], " conjunct ");
}

TEST_F(StageVisits, ChartRequestCarriesTheJobFieldsReadSoFar) {
    JobSpec job;
    job.print_chart = yes;
    write_jobs({job});
    std::vector<S> visited;
    ScriptedConsole sc("");
    StageStateBlock block;
    // The yes set here must come out as no, although this visit ends at the chart request and does
    // not get as far as the year file.
    block.ephemeris_request = yes;  // set aside by every visit
    EXPECT_EQ(run_stages(S::qxprep, block, sc.console, stand_ins, RunLimits{&visited, S::qxcalc}),
              0);
    EXPECT_EQ(visited, std::vector<S>{S::qxprep});
    EXPECT_EQ(block.chart_request, yes);
    EXPECT_EQ(block.ephemeris_request, no);
    EXPECT_EQ(block.chart_file_name, "SMITH.CHT");
    EXPECT_EQ(block.current_year, 1985);
    EXPECT_EQ(block.delta_t, 55);
    // Already worked out on this visit: -5 hours less 55 seconds is below zero.
    EXPECT_EQ(block.day_shift, yes);
    // Still zero because the aspect file is read only once the chart exists; the first test of
    // this fixture ends with 5.
    EXPECT_EQ(block.aspect_count, 0);
    EXPECT_EQ(block.first_day, 0);  // the period is set up on a later visit
}
