// Periods and year files: a period across a year end with neither year file present, and a whole
// year reported, which leaves that year's file complete.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "common/calendar.h"
#include "common/files.h"
#include "tests/suite/printed_report.h"
#include "tests/suite/report_checks.h"
#include "tests/suite/suite_run.h"
#include "tests/support/work_dir.h"

namespace {

// Minute of the local day of a time text ' 2:53 PM EST ', 0 to 1440.
int minute_of(const std::string& time_text) {
    int hour = 0, minute = 0;
    char half[3] = {};
    std::sscanf(time_text.c_str(), "%d:%d %2s", &hour, &minute, half);
    if (hour == 12) hour = 0;
    if (half[0] == 'P') hour += 12;
    return hour * 60 + minute;
}

void expect_phenomena_in_time_order(const PrintedReport& report) {
    long previous = 0;
    for (const PrintedPhenomenon& p : report.phenomena) {
        const long at = static_cast<long>(date_key(p.date)) * 10000 + minute_of(p.time);
        EXPECT_LE(previous, at) << p.date << " " << p.time << p.text;
        previous = at;
    }
}

std::vector<std::string> days_of(int year, int from_month, int from_day, int to_month, int to_day) {
    const Table<int16_t, 12> lengths = month_lengths(leap_year_of(year));
    std::vector<std::string> days;
    for (int m = from_month; m <= to_month; ++m)
        for (int d = (m == from_month ? from_day : 1); d <= (m == to_month ? to_day : lengths[m]); ++d)
            days.push_back(report_date_text(m, d, year));
    return days;
}

}  // namespace

TEST(Periods, AYearEndWithBothYearFilesMissing) {
    TempWorkDir dir;
    ASSERT_EQ(prepare_work_dir(), 32);
    JobAnswers job;
    job.natal = {"Mary Jones", "3/21/1960", "6:15", "am", "cst", "2", "Chicago, Ill.", "41n53", "87w38", "t"};
    job.starting = "12/20/1985";
    job.ending = "1/5/1986";
    job.interpretations = "n";
    const SuiteRun run = run_jobs({job});
    ASSERT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(count_of(run.console, "Initializing ephemeris file for year 1985 ..."), 1);
    EXPECT_EQ(count_of(run.console, "Initializing ephemeris file for year 1986 ..."), 1);
    EXPECT_TRUE(file_present("1985PART.EPH"));
    EXPECT_TRUE(file_present("1986PART.EPH"));
    EXPECT_FALSE(file_present("1985ALL.EPH"));
    EXPECT_FALSE(file_present("1986ALL.EPH"));
    EXPECT_FALSE(file_present("1987PART.EPH"));

    const std::vector<PrintedPage> pages = printed_pages_of_work_dir();
    const std::string title = "Daily transits for Mary Jones, 12/20/1985 -  1/ 5/1986";
    for (const PrintedPage& page : pages) expect_report_page_layout(page, title);
    const std::vector<PrintedReport> reports = printed_reports(pages);
    ASSERT_EQ(reports.size(), 1u);
    const PrintedReport& report = reports.front();
    expect_pages_in_order(report);
    EXPECT_EQ(report.foot_dates.back(), " 1/06/1986");

    // Every day once, December 31 too, though the day shift of EST reports it while the year
    // file of 1985 is worked, on the day searched after it.
    std::vector<std::string> expected = days_of(1985, 12, 20, 12, 31);
    for (const std::string& day : days_of(1986, 1, 1, 1, 5)) expected.push_back(day);
    EXPECT_EQ(distinct_days(report), expected);
    expect_phenomena_in_time_order(report);
    for (const PrintedPhenomenon& p : report.phenomena) {
        EXPECT_GE(date_key(p.date), 19851220) << p.text;
        EXPECT_LE(date_key(p.date), 19860105) << p.text;
    }

    // The year 1985 ends its page with December 31 in the foot; 1986 starts on a new page
    // with its first day.
    std::size_t closing = 0;
    while (closing < pages.size() && pages[closing].lines.back() != "Skyledger, 12/31/1985" + std::string(28, ' ') + "ORBWRIGHT transit report")
        ++closing;
    ASSERT_LT(closing + 1, pages.size()) << "no page closes the year 1985";
    const PrintedPage& first_of_1986 = pages[closing + 1];
    EXPECT_EQ(first_of_1986.lines[1], "");
    EXPECT_EQ(first_of_1986.lines[2], "");
    EXPECT_EQ(first_of_1986.lines[3], std::string(35, ' ') + " 1/01/1986");
    for (std::size_t i = 0; i <= closing; ++i)
        for (std::size_t l = 1; l < pages[i].lines.size(); ++l)
            EXPECT_EQ(pages[i].lines[l].find("/1986"), std::string::npos) << pages[i].lines[l];
}

TEST(Periods, AWholeYearLeavesTheCompleteYearFile) {
    TempWorkDir dir;
    ASSERT_EQ(prepare_work_dir(), 32);
    JobAnswers year;
    year.compare = false;
    year.starting = "1/1/1986";
    year.ending = "12/31/1986";
    year.interpretations = "n";
    JobAnswers january = year;
    january.starting = "1/1/1987";
    january.ending = "1/31/1987";
    const SuiteRun run = run_jobs({year, january});
    ASSERT_EQ(run.status, 0) << run.console;
    EXPECT_TRUE(file_present("1986ALL.EPH"));
    EXPECT_FALSE(file_present("1986PART.EPH"));
    EXPECT_TRUE(file_present("1987PART.EPH"));
    EXPECT_FALSE(file_present("1987ALL.EPH"));
    EXPECT_FALSE(file_present("1985PART.EPH"));
    // The day map (46 bytes of set bits, two zero bytes) and 365 + 6 day records of 24 bytes.
    const std::string complete = read_file("1986ALL.EPH");
    ASSERT_EQ(complete.size(), 8952u);
    EXPECT_EQ(complete.substr(0, 46), std::string(46, '\xff'));
    EXPECT_EQ(complete.substr(46, 2), std::string(2, '\0'));

    const std::vector<PrintedReport> reports = printed_reports(printed_pages_of_work_dir());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].title, "World transits,  1/ 1/1986 - 12/31/1986");
    EXPECT_EQ(reports[1].title, "World transits,  1/ 1/1987 -  1/31/1987");
    const std::vector<std::string> days_1986 = distinct_days(reports[0]);
    EXPECT_EQ(days_1986.size(), 365u);
    EXPECT_EQ(std::set<std::string>(days_1986.begin(), days_1986.end()).size(), 365u);
    EXPECT_EQ(days_1986, days_of(1986, 1, 1, 12, 31));
    // A period ending on December 31 has the next January 1 in its last foot line.
    EXPECT_EQ(reports[0].foot_dates.back(), " 1/01/1987");
    EXPECT_EQ(reports[1].foot_dates.back(), " 2/01/1987");
    expect_pages_in_order(reports[0]);
    expect_phenomena_in_time_order(reports[0]);
    EXPECT_GT(expect_transit_pairs_exact(reports[0]), 100);
    EXPECT_GT(expect_sun_positions(reports[0], 5, 55, false), 20);
}
