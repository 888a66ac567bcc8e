// Whole jobs of the report stage in a temporary working directory, with year files written from
// chosen motions and a stand-in computation stage that adds days from a source file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/files.h"
#include "tests/stages/report/report_fixtures.h"
#include "tests/support/work_dir.h"

namespace {

// Runs whole report jobs through run_report and checks the status, the stages visited, the console
// text, the printed file LPT1.PRN and the files left behind. The helpers supply what a job needs:
// year files from one invented sky of eleven bodies moving at constant daily speeds, a state block
// with a natal chart, the job control file I!FCF and the format file TEST.FMT. A TempWorkDir has
// to exist before any file is written, because files are named without a path. Several tests print
// the same job twice from different starting files and demand equal text.
DayPositions sky() {
    const BodyLongitudes start{{280.0f, 100.0f, 270.0f, 300.0f, 20.0f, 200.0f, 230.0f, 255.0f,
                                272.0f, 213.0f, 20.0f}};
    const BodyLongitudes speed{{1.0146f, 13.176f, 1.3f, 1.15f, 0.62f, 0.083f, 0.034f, 0.012f,
                                0.006f, 0.004f, -0.053f}};
    return uniform_motion(start, speed);
}

void put_year(int16_t year, const std::string& ending = "ALL.EPH", int map_to = 366) {
    if (ending == "SRC")
        write_source_year(year, sky());
    else
        write_year_file(std::to_string(year) + ending, year, sky(), 1, map_to);
}

// Gives the block a fixed natal chart, so two runs of the same job differ just in the files on
// disk. Callers that need other flags or pending entries change the returned block before they run
// it.
StageStateBlock chart_job(JobSpec job) {
    StageStateBlock b = ready_block(job);
    const float natal[16] = {10.5f, 75.25f, 350.0f, 33.3f, 140.0f, 222.2f, 300.1f, 181.0f,
                             250.0f, 199.9f, 88.8f, 123.4f, 33.0f, 200.0f, 5.0f, 77.0f};
    // The block counts positions from 1 and the local array from 0, hence the shift by one.
    for (int i = 1; i <= 16; ++i) b.natal_positions[i] = natal[i - 1];
    // Equal houses of 30 degrees from 123.4. From house 10 on a full circle is taken off: house 10
    // gives 123.4 + 270 - 360 = 33.4.
    for (int h = 1; h <= 12; ++h) b.natal_cusps[h] = 123.4f + 30.0f * static_cast<float>(h - 1) - (h > 9 ? 360.0f : 0);
    // Entry 13 repeats cusp 1, so that house 12 also finds its end at index h + 1.
    b.natal_cusps[13] = b.natal_cusps[1];
    b.natal_zone_hours = 5;
    b.natal_sidereal_offset = 335.9;
    return b;
}

// Writes the two files a plain job reads besides its year files. A test that wants another
// selection of aspects calls write_format_file again afterwards, which replaces TEST.FMT.
void standard_files(int jobs = 1) {
    write_job_control_file(jobs);
    write_format_file("TEST.FMT");
}

// Callers compare or search with the 35 blanks included. That keeps a day's heading apart from the
// title and the foot, which carry dates as well.
std::string heading(const std::string& date) { return std::string(35, ' ') + date; }

// The printed lines from the heading of a day to the line before the next heading or foot.
std::vector<std::string> day_block(const std::vector<std::string>& lines, const std::string& date) {
    std::vector<std::string> block;
    bool inside = false;
    for (const std::string& line : lines) {
        if (line == heading(date)) {
            inside = true;
            continue;
        }
        // A month is padded to two characters, so the character after the 35 blanks is a blank for
        // January to September and a 1 for October to December. These two prefixes therefore catch
        // the next heading whatever its date.
        if (inside && (line.rfind(std::string(35, ' ') + " ", 0) == 0 || line.rfind(std::string(35, ' ') + "1", 0) == 0 ||
                       line.rfind("Skyledger", 0) == 0))
            break;
        if (inside) block.push_back(line);
    }
    while (!block.empty() && block.back().empty()) block.pop_back();
    // Blank lines at the end are dropped because their number depends on what follows: the fill
    // down to a foot is longer than the gap before another heading. Without this the same day
    // would differ between a full page and a short one.
    return block;
}

// Counts form feeds. Every finished page ends with one, the last page included, so the count
// equals the number of pages.
int pages(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\f';
    return n;
}

}  // namespace

// Prints January 5 to 15 first and keeps the block of January 10, then prints the default job,
// which covers January 10 alone, and compares. Both offsets from Greenwich are tried because the
// local day then lies differently across the days of the year file.
TEST(ReportStage, OneDayWithoutAndWithTheDayShiftPrintsOnlyThatDay) {
    for (float hours : {1.0f, -5.0f}) {
        // Declared outside the inner scope so that it outlives the first work directory, which has
        // to be gone before the second one is made.
        std::vector<std::string> month_block;
        {
            TempWorkDir dir;
            put_year(1985);
            standard_files();
            JobSpec job;
            job.hours_from_greenwich = hours;
            job.starting_date = " 1/ 5/1985";
            job.ending_date = " 1/15/1985";
            ASSERT_EQ(run_report(chart_job(job)).status, 0);
            month_block = day_block(printed_lines(), " 1/10/1985");
        }
        TempWorkDir dir;
        put_year(1985);
        standard_files();
        JobSpec job;
        job.hours_from_greenwich = hours;
        const ReportRunResult run = run_report(chart_job(job));
        EXPECT_EQ(run.status, 0);
        // With no further job in the control file the report hands over to qxfront.
        EXPECT_EQ(run.visited, (std::vector<StageName>{StageName::qxreport, StageName::qxfront}));
        const std::vector<std::string> lines = printed_lines();
        // One page is 60 lines, the foot being the last of them at index 59, and then a line
        // holding the form feed.
        ASSERT_EQ(lines.size(), 61u) << hours;
        EXPECT_EQ(count_lines_containing(lines, " 1/10/1985"), 2);  // title, heading
        EXPECT_EQ(count_lines_containing(lines, heading(" 1/11/1985")), 0);
        EXPECT_EQ(lines[59].substr(0, 21), "Skyledger,  1/11/1985");
        // The day prints exactly as it does inside a longer period.
        EXPECT_FALSE(month_block.empty());
        // The check for an empty block just above matters here: two empty blocks would also be
        // equal.
        EXPECT_EQ(day_block(lines, " 1/10/1985"), month_block) << hours;
        // The control file goes with its last job, while a format file under a name of the user's
        // own stays.
        EXPECT_FALSE(file_present("I!FCF"));
        EXPECT_TRUE(file_present("TEST.FMT"));
    }
}

TEST(ReportStage, AcrossTheYearEndEachDayOnceAndEveryYearOnANewPage) {
    for (float hours : {1.0f, -5.0f}) {
        TempWorkDir dir;
        put_year(1985);
        put_year(1986);
        standard_files();
        // Replaces the format file with one that selects a single pair, which keeps the days short
        // enough for each year to fit on one page. The page count of 2 below relies on it.
        write_format_file("TEST.FMT", [](int i, int j) { return i == 1 && j == 1 ? -1 : 0; });
        JobSpec job;
        job.hours_from_greenwich = hours;
        job.starting_date = "12/25/1985";
        job.ending_date = " 1/ 5/1986";
        const ReportRunResult run = run_report(chart_job(job));
        ASSERT_EQ(run.status, 0) << run.console;
        const std::string text = read_file("LPT1.PRN");
        EXPECT_EQ(pages(text), 2);
        const std::vector<std::string> lines = printed_lines();
        // Exactly one heading for each day: a shift across the year end could otherwise drop a day
        // or print it under both years.
        for (int day = 25; day <= 31; ++day)
            EXPECT_EQ(count_lines_containing(lines, heading("12/" + std::to_string(day) + "/1985")), 1)
                << day << " " << hours;
        for (int day = 1; day <= 5; ++day)
            EXPECT_EQ(count_lines_containing(lines, heading(" 1/0" + std::to_string(day) + "/1986")), 1)
                << day << " " << hours;
        EXPECT_EQ(count_lines_containing(lines, heading(" 1/06/1986")), 0);
        // The foot of a page closed by the change of year names the last day of the old year,
        // whereas the foot of the last page names the day after the ending date.
        EXPECT_EQ(count_lines_containing(lines, "Skyledger, 12/31/1985"), 1);
        EXPECT_EQ(count_lines_containing(lines, "Skyledger,  1/06/1986"), 1);
        EXPECT_EQ(count_lines_containing(lines, "Page   2"), 1);
        // The second page starts with its header.
        const std::size_t second = text.find('\f') + 1;
        EXPECT_EQ(text.substr(second, 18), "Daily transits for");
    }
}

// The first run finds both years complete and sets the expected text. The second finds 1985 cut
// off at day 338 and no year file for 1986, so the report has to hand over to the computation
// stage several times and resume. The job is shared by both runs, and the printed files must agree
// to the byte.
TEST(ReportStage, MissingYearFilesAndPausesPrintTheSameReport) {
    for (float hours : {1.0f, -5.0f}) {
        JobSpec job;
        job.hours_from_greenwich = hours;
        job.starting_date = "12/ 3/1985";
        job.ending_date = " 1/25/1986";
        job.into_house = true;
        job.transit_transit = true;
        std::string expected;
        {
            TempWorkDir dir;
            put_year(1985);
            put_year(1986);
            standard_files();
            ASSERT_EQ(run_report(chart_job(job)).status, 0);
            expected = read_file("LPT1.PRN");
        }
        TempWorkDir dir;
        put_year(1985, "PART.EPH", 338);  // days to December 4: a pause in mid-month
        put_year(1985, "SRC");
        // A source alone does not count as a year file, which is why the console must announce
        // that the one for 1986 is initialized.
        put_year(1986, "SRC");
        standard_files();
        const ReportRunResult run = run_report(chart_job(job));
        ASSERT_EQ(run.status, 0) << run.console;
        EXPECT_NE(run.console.find("Initializing ephemeris file for year 1986 ..."), std::string::npos);
        EXPECT_NE(run.console.find("Pausing to compute missing ephemeris data ..."), std::string::npos);
        // At least four handovers, so the equality below really covers resumed reports and not one
        // uninterrupted run.
        EXPECT_GE(std::count(run.visited.begin(), run.visited.end(), StageName::qxcalc), 4);
        EXPECT_EQ(read_file("LPT1.PRN"), expected) << hours;
    }
}

TEST(ReportStage, SiderealAndPrecessionReportsDoNotDependOnPauses) {
    for (int16_t flags : {int16_t{0}, int16_t{16}}) {
        JobSpec job;
        job.hours_from_greenwich = -5;
        job.delta_t = 55;
        // The two rounds exclude each other: precession is asked for with flags 0 and left off
        // with flags 16.
        job.precession = flags == 0;
        job.starting_date = " 3/ 1/1985";
        job.ending_date = " 4/30/1985";
        job.transit_transit = true;
        job.into_house = true;
        std::string expected;
        {
            TempWorkDir dir;
            put_year(1985);
            standard_files();
            StageStateBlock b = chart_job(job);
            b.chart_flags = flags;
            ASSERT_EQ(run_report(b).status, 0);
            expected = read_file("LPT1.PRN");
        }
        TempWorkDir dir;
        // A year file with no days in it: whatever the report needs from March and April must be
        // added during the run.
        put_year(1985, "PART.EPH", 0);
        put_year(1985, "SRC");
        standard_files();
        StageStateBlock b = chart_job(job);
        b.chart_flags = flags;
        const ReportRunResult run = run_report(b);
        ASSERT_EQ(run.status, 0) << run.console;
        EXPECT_GE(std::count(run.visited.begin(), run.visited.end(), StageName::qxcalc), 4);
        EXPECT_EQ(read_file("LPT1.PRN"), expected) << flags;
        EXPECT_TRUE(file_present("1985PART.EPH"));
    }
}

// After the first of two jobs the report removes that job from I!FCF and goes on to qxprep, not to
// qxfront. What remains is job 2 alone, 26 lines from its first label to its thirteenth value.
TEST(ReportStage, TwoJobsLeaveTheSecondAndStartTheInterpreter) {
    TempWorkDir dir;
    put_year(1985);
    standard_files(2);
    const ReportRunResult run = run_report(chart_job(JobSpec{}));
    EXPECT_EQ(run.visited, (std::vector<StageName>{StageName::qxreport, StageName::qxprep}));
    const std::vector<std::string> left = *read_text_lines("I!FCF");
    ASSERT_EQ(left.size(), 26u);
    EXPECT_EQ(left[0], "Label 1 of job 2");
    EXPECT_EQ(left[25], "Value 13 of job 2");
    EXPECT_FALSE(file_present("$$$$$$$$.$$$"));
}

TEST(ReportStage, AnEndingDateBeforeTheStartPrintsHeaderAndPageEndOnly) {
    TempWorkDir dir;
    put_year(1985);
    standard_files();
    JobSpec job;
    job.starting_date = " 1/10/1985";
    job.ending_date = " 1/ 5/1985";
    ASSERT_EQ(run_report(chart_job(job)).status, 0);
    const std::vector<std::string> lines = printed_lines();
    ASSERT_EQ(lines.size(), 61u);
    EXPECT_EQ(lines[0].substr(0, 30), "Daily transits for John Smith,");
    for (std::size_t n = 1; n < 59; ++n) EXPECT_EQ(lines[n], "");
    EXPECT_EQ(lines[59].rfind("Skyledger, ", 0), 0u);
}

TEST(ReportStage, TemporaryFilesGoAtCompletionAndSavedOnesStay) {
    TempWorkDir dir;
    put_year(1985);
    write_job_control_file(1);
    // standard_files is not used here, because the format has to stand under the temporary name
    // that the job below refers to.
    write_format_file("F$O$R$M$.1");
    write_file("D$A$T$A$.NAT", "natal");
    write_file("D$A$T$A$.CHT", "chart");
    write_file("SMITH.CHT", "kept");
    JobSpec job;
    job.format_file = "F$O$R$M$.1";
    job.chart_file = "D$A$T$A$.CHT";
    ASSERT_EQ(run_report(chart_job(job)).status, 0);
    EXPECT_FALSE(file_present("F$O$R$M$.1"));
    // The .NAT file goes too, although the test names just the .CHT file in the job.
    EXPECT_FALSE(file_present("D$A$T$A$.NAT"));
    EXPECT_FALSE(file_present("D$A$T$A$.CHT"));
    EXPECT_TRUE(file_present("SMITH.CHT"));
    EXPECT_FALSE(file_present("I!FCF"));
}

// House entries and precession are switched on and chart_job still fills in a natal chart, so the
// absence of natal lines and of " enters " must come from compare_with_chart being off.
TEST(ReportStage, WorldTransitsSearchOnlyTransitPairs) {
    TempWorkDir dir;
    put_year(1985);
    standard_files();
    JobSpec job;
    job.compare_with_chart = false;
    job.transit_transit = true;
    job.into_house = true;
    job.precession = true;
    ASSERT_EQ(run_report(chart_job(job)).status, 0);
    const std::vector<std::string> lines = printed_lines();
    EXPECT_EQ(lines[0].substr(0, 16), "World transits, ");
    EXPECT_EQ(count_lines_containing(lines, "Natal"), 0);
    EXPECT_EQ(count_lines_containing(lines, " enters "), 0);
    // Without this line a report with no entries at all would pass the two checks for zero.
    EXPECT_GT(count_lines_containing(lines, " Trans. "), 0);
}

// Each block is a case of its own with a fresh directory. Where the job cannot be printed, the
// status is 1, the console says why and I!FCF stays, so the job can be started again. A missing
// delineation or a full list of entries does not stop the report, and the status is 0.
TEST(ReportStage, BadInputEndsWithAMessageOrGoesOn) {
    {
        TempWorkDir dir;
        put_year(1985);
        write_job_control_file(1);
        const ReportRunResult run = run_report(chart_job(JobSpec{}));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.console.find("Format file TEST.FMT cannot be read"), std::string::npos);
        EXPECT_TRUE(file_present("I!FCF"));
        EXPECT_FALSE(std::filesystem::exists("LPT1.PRN"));
    }
    {
        // Started without a prepared job: a message, and nothing printed.
        TempWorkDir dir;
        put_year(1985);
        standard_files();
        const ReportRunResult run = run_report(StageStateBlock{});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.console.find("No job is prepared for the report"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists("LPT1.PRN"));
        EXPECT_TRUE(file_present("I!FCF"));
    }
    {
        // A format file cut short is no format file: the job stops before it prints.
        TempWorkDir dir;
        put_year(1985);
        write_job_control_file(1);
        write_file("TEST.FMT", "a\r\nb\r\nSU: -1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1\r\nMO:\r\n");
        const ReportRunResult run = run_report(chart_job(JobSpec{}));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.console.find("Format file TEST.FMT is not a format file: it has 4 lines"), std::string::npos)
            << run.console;
        EXPECT_FALSE(std::filesystem::exists("LPT1.PRN"));
        EXPECT_TRUE(file_present("I!FCF"));
    }
    {
        // Interpretations without any delineation file: empty lines in their place.
        TempWorkDir dir;
        put_year(1985);
        standard_files();
        JobSpec job;
        job.interpretations = true;
        job.into_house = true;
        job.starting_date = " 1/ 1/1985";
        job.ending_date = " 1/31/1985";
        const ReportRunResult run = run_report(chart_job(job));
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(file_present("LPT1.PRN"));
        // The empty lines count toward the page length: each page still has its 60 line ends.
        for (const std::string& page : printer_pages())
            EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), 60);
    }
    {
        // A full list of pending phenomena: the notice, then the report goes on.
        TempWorkDir dir;
        put_year(1985);
        standard_files();
        StageStateBlock b = chart_job(JobSpec{});
        // The length 8 has to be given because the entry contains zero bytes. Built from the
        // literal alone, the string would end at the first of them and hold one byte.
        for (int n = 1; n <= 100; ++n)
            b.pending_phenomena[n] = std::string("\x01\x00\x00\x01\x10\x01\x01\x01", 8);
        b.pending_phenomena_count = 100;
        const ReportRunResult run = run_report(b, report_test_stages(), "abcdefghijklmnop");
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.console.find("Too many phenomena on day "), std::string::npos);
    }
    {
        // The year file vanishes: a message naming it, the job stays.
        TempWorkDir dir;
        put_year(1985);
        standard_files();
        StageStateBlock b = chart_job(JobSpec{});
        // The file is deleted after the block is prepared, so the run starts from a job whose year
        // file was there a moment ago.
        delete_file("1985ALL.EPH");
        const ReportRunResult run = run_report(b);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.console.find("1985ALL.EPH"), std::string::npos);
        EXPECT_TRUE(file_present("I!FCF"));
    }
}

// The length of February must come from the year being printed, not from the year the report began
// in. In 1984 day 60 is February 29 and day 62 is March 2; with the 28 days of 1983, day 60 would
// be headed March 1 and no February 29 would appear.
TEST(ReportStage, FebruaryFollowsTheLeapYearAfterAChangeOfYear) {
    TempWorkDir dir;
    put_year(1983);
    put_year(1984);
    standard_files();
    // No pair is selected, which keeps this period of more than two months short.
    write_format_file("TEST.FMT", [](int, int) { return 0; });
    JobSpec job;
    job.starting_date = "12/30/1983";
    job.ending_date = " 3/ 2/1984";
    ASSERT_EQ(run_report(chart_job(job)).status, 0);
    const std::vector<std::string> lines = printed_lines();
    EXPECT_EQ(count_lines_containing(lines, heading(" 2/29/1984")), 1);
    EXPECT_EQ(count_lines_containing(lines, heading(" 3/01/1984")), 1);
    EXPECT_EQ(count_lines_containing(lines, heading(" 3/02/1984")), 1);
    EXPECT_EQ(count_lines_containing(lines, "Skyledger,  3/03/1984"), 1);
}

TEST(ReportStage, FailedPrinterOutputKeepsTheJob) {
    TempWorkDir dir;
    put_year(1985);
    standard_files();
    // A directory of that name cannot be opened as an output file, so printing fails without any
    // change to the stages.
    std::filesystem::create_directory("LPT1.PRN");
    const ReportRunResult run = run_report(chart_job(JobSpec{}));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.console.find("Printer output failed"), std::string::npos);
    EXPECT_TRUE(file_present("I!FCF"));
}

TEST(ReportStage, TheLastFootLineNamesTheDayAfterTheEndingDate) {
    struct Case {
        const char* starting;
        const char* ending;
        float hours;
        const char* last_day;  // the last day printed, as its heading shows it
        const char* foot;
    };
    // A month end and a year end, each with both offsets. In the December cases just the 1985 year
    // file is laid out, yet the foot must name January 1 of 1986.
    const Case cases[] = {
        {" 3/ 1/1985", " 3/31/1985", 1.0f, " 3/31/1985", "Skyledger,  4/01/1985"},
        {" 3/ 1/1985", " 3/31/1985", -5.0f, " 3/31/1985", "Skyledger,  4/01/1985"},
        {"12/28/1985", "12/31/1985", 1.0f, "12/31/1985", "Skyledger,  1/01/1986"},
        {"12/28/1985", "12/31/1985", -5.0f, "12/31/1985", "Skyledger,  1/01/1986"},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        put_year(1985);
        standard_files();
        JobSpec job;
        job.starting_date = c.starting;
        job.ending_date = c.ending;
        job.hours_from_greenwich = c.hours;
        const ReportRunResult run = run_report(chart_job(job));
        ASSERT_EQ(run.status, 0) << run.console;
        const std::vector<std::string> lines = printed_lines();
        ASSERT_GE(lines.size(), 2u);
        // The last line is the form feed, so the foot is the one before it. Its first 21
        // characters are "Skyledger, " with 11 and the date with 10.
        EXPECT_EQ(lines[lines.size() - 2].substr(0, 21), c.foot) << c.ending << " " << c.hours;
        EXPECT_EQ(count_lines_containing(lines, heading(c.last_day)), 1) << c.ending << " " << c.hours;
        EXPECT_EQ(lines.back(), "\f");
    }
}
