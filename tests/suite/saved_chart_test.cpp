// A chart job saved under its own name, with the wheel, interpretations and the precession
// correction, run from job entry through every stage and back to job entry.
#include <gtest/gtest.h>

#include <cmath>

#include "common/files.h"
#include "tests/suite/printed_report.h"
#include "tests/suite/report_checks.h"
#include "tests/suite/sky_check.h"
#include "tests/suite/suite_run.h"
#include "tests/support/work_dir.h"

namespace {

// Boston, 6/14/1984 10:30 PM EDT, saved as SMITH; March 1985 in EST.
JobAnswers smith_job() {
    JobAnswers job;
    job.input = FileUse::saved;
    job.input_name = "smith";
    job.wheel = true;
    job.precession = true;
    return job;
}

const char* const smith_title = "P/C Daily transits for John Smith,  3/ 1/1985 -  3/31/1985";

// The instant, TT, when the independent Sun reaches a longitude, searched between two instants.
double sun_reaches(double longitude, double from, double to) {
    for (int i = 0; i < 60; ++i) {
        const double middle = (from + to) / 2;
        const double ahead = apparent_sun_longitude(middle) - longitude;
        const double wrapped = ahead - 360.0 * std::floor((ahead + 180.0) / 360.0);
        (wrapped < 0 ? from : to) = middle;
    }
    return (from + to) / 2;
}

}  // namespace

TEST(SavedChart, WheelThenReportAndTheFilesLeftBehind) {
    TempWorkDir dir;
    ASSERT_EQ(prepare_work_dir(), 32);
    const SuiteRun run = run_jobs({smith_job()});
    ASSERT_EQ(run.status, 0) << run.console;

    // Job entry, chart, wheel, year file, report with its pauses, and job entry again, whose
    // banner meets the end of the script.
    const std::vector<StageName> start{StageName::qxfront, StageName::qxprep, StageName::qxcalc,
                                       StageName::qxprep,  StageName::qxwheel, StageName::qxprep,
                                       StageName::qxcalc,  StageName::qxreport};
    ASSERT_GE(run.visited.size(), start.size());
    EXPECT_EQ(std::vector<StageName>(run.visited.begin(), run.visited.begin() + 8), start);
    EXPECT_EQ(run.visited.back(), StageName::qxfront);
    EXPECT_EQ(visits_of(run, StageName::qxfront), 2);
    EXPECT_EQ(count_of(run.console, "Creating chart file SMITH.CHT ..."), 1);
    EXPECT_EQ(count_of(run.console, "Initializing ephemeris file for year 1985 ..."), 1);

    EXPECT_TRUE(file_present("SMITH.NAT"));
    EXPECT_TRUE(file_present("SMITH.CHT"));
    EXPECT_FALSE(file_present("F$O$R$M$.0"));
    EXPECT_FALSE(file_present("I!FCF"));
    EXPECT_FALSE(file_present("$$$$$$$$.$$$"));
    EXPECT_TRUE(file_present("1985PART.EPH"));
    EXPECT_FALSE(file_present("1985ALL.EPH"));

    const std::vector<PrintedPage> pages = printed_pages_of_work_dir();
    ASSERT_GE(pages.size(), 3u);
    // The wheel page: 62 lines, then the form feed on line 63 ended by its line end.
    const PrintedPage& wheel = pages.front();
    EXPECT_EQ(wheel.lines.size(), 62u);
    EXPECT_TRUE(wheel.form_feed_on_own_line);
    EXPECT_EQ(wheel.lines[0], "Tropical Zodiac");
    EXPECT_EQ(wheel.lines[2], "Koch Houses");
    EXPECT_EQ(wheel.lines[52].find("Abbreviations"), 32u);
    // The legend's third column starts in column 66, so "PF=Pars Fortuna" ends in column 80.
    for (const std::string& line : wheel.lines) EXPECT_LE(line.size(), 80u) << line;
    const std::map<std::string, double> natal = wheel_positions(wheel.lines);
    ASSERT_EQ(natal.size(), 11u);
    // The natal Sun against the independent Sun at 6/15/1984 2:30 UT (+54 s delta T).
    const double birth = civil_julian_day(1984, 6, 15, 2.5 + 54.0 / 3600);
    EXPECT_LT(angular_distance(natal.at("SU"), apparent_sun_longitude(birth)), 0.035);

    for (std::size_t i = 1; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        expect_report_page_layout(pages[i], smith_title);
    }
    const std::vector<PrintedReport> reports = printed_reports(pages);
    ASSERT_EQ(reports.size(), 1u);
    const PrintedReport& report = reports.front();
    EXPECT_EQ(report.title, smith_title);
    EXPECT_EQ(report.page_numbers.size(), pages.size() - 1);
    expect_pages_in_order(report);
    EXPECT_EQ(report.foot_dates.back(), " 4/01/1985");

    std::vector<std::string> march;
    for (int day = 1; day <= 31; ++day) march.push_back(report_date_text(3, day, 1985));
    EXPECT_EQ(distinct_days(report), march);

    // The default aspect table has no orbs: every phenomenon is exact, its state word ends in
    // column 80, and its text is centred.
    ASSERT_GT(report.phenomena.size(), 40u);
    for (const PrintedPhenomenon& p : report.phenomena) {
        EXPECT_EQ(p.state, "Exact") << p.text;
        EXPECT_EQ(p.state_end_column, 80) << p.text;
        EXPECT_EQ(p.time.substr(9), "EST ");
        EXPECT_EQ(p.text_column, static_cast<int>(std::floor((81.0 - static_cast<double>(p.text.size())) / 2 + 0.5))) << p.text;
        const PhenomenonParts parts = phenomenon_parts(p.text);
        EXPECT_NE(parts.kind, 0) << p.text;
        EXPECT_NE(parts.kind, 2) << "no transit-transit contacts asked: " << p.text;
        // The default selection leaves out the transiting Moon's aspects, not its ingresses.
        if (parts.kind == 1) {
            EXPECT_NE(parts.body, "Moon") << p.text;
        }
    }
    EXPECT_GT(expect_interpretations_from_files(report), 40);
    // Wheel minutes, report minutes, the precession correction of under a minute, and the
    // Moon's half a minute of arc in a minute of time.
    EXPECT_GT(expect_aspects_match_wheel(report, natal, 2.5), 20);
    EXPECT_GT(expect_sun_positions(report, 5, 55, false), 5);

    // The Sun squares the natal Sun when it reaches it less 90 degrees plus the precession
    // since the birth; the report gives that day and minute (in EST) to within 20 minutes.
    const double birth_sun = apparent_sun_longitude(birth);
    const double march_1 = civil_julian_day(1985, 3, 1, 0);
    const double precession =
        sidereal_offset_without_nutation(birth) - sidereal_offset_without_nutation(march_1 + 14);
    const double square = sun_reaches(birth_sun - 90 + precession, march_1, march_1 + 30);
    bool found = false;
    for (const PrintedPhenomenon& p : report.phenomena) {
        if (p.text.rfind("Trans. Sun ", 0) != 0 || p.text.find(" square Natal Sun") == std::string::npos)
            continue;
        found = true;
        EXPECT_NEAR(report_instant_tt(p.date, p.time, 5, 55), square, 20.0 / 1440) << p.date << p.time;
    }
    EXPECT_TRUE(found) << "no Sun square natal Sun in March 1985";
}

TEST(SavedChart, ASecondRunFindsTheSavedChartAndPrintsTheSameReport) {
    TempWorkDir dir;
    ASSERT_EQ(prepare_work_dir(), 32);
    JobAnswers job = smith_job();
    job.wheel = false;
    ASSERT_EQ(run_jobs({job}).status, 0);
    const std::string first = read_file("LPT1.PRN");
    const std::string chart = read_file("SMITH.CHT");
    delete_file("LPT1.PRN");

    job.input = FileUse::existing;
    const SuiteRun again = run_jobs({job});
    ASSERT_EQ(again.status, 0) << again.console;
    EXPECT_NE(again.console.find("SMITH.CHT"), std::string::npos);
    EXPECT_EQ(count_of(again.console, "Creating chart file"), 0);
    EXPECT_EQ(visits_of(again, StageName::qxcalc), 0) << "the year file is complete for March";
    EXPECT_EQ(read_file("SMITH.CHT"), chart);
    EXPECT_EQ(read_file("LPT1.PRN"), first);
}
