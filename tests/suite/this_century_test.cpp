// A birth of this century and a report of next year, from the dialog to the printed page: the
// birth in Sydney with its zone and place from the atlas, the report in New York's zone across
// its change of clocks.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/suite/printed_report.h"
#include "tests/suite/report_checks.h"
#include "tests/suite/suite_run.h"
#include "tests/support/work_dir.h"

namespace {

bool page_has(const PrintedPage& page, const std::string& text) {
    return std::any_of(page.lines.begin(), page.lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace

TEST(ThisCentury, A2005BirthAndA2027ReportFromTheDialogToThePage) {
    TempWorkDir dir;
    ASSERT_EQ(prepare_work_dir(), 32);
    JobAnswers job;
    job.natal.name = "Jane Roe";
    job.natal.date = "1/15/2005";
    job.natal.time = "8:15";
    job.natal.am_pm = "pm";
    job.natal.zone = "atlas";
    job.natal.place = "Sydney";
    job.natal.latitude = "";   // the place's latitude and longitude from the atlas
    job.natal.longitude = "";
    job.wheel = true;
    job.starting = "3/1/2027";
    job.ending = "3/31/2027";
    job.zone = "America/New_York";
    const SuiteRun run = run_jobs({job});
    ASSERT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(count_of(run.console, "    Delta T for period of transits .. 72 seconds\n"), 1);

    const std::vector<PrintedPage> pages = printed_pages_of_work_dir();
    ASSERT_FALSE(pages.empty());
    const PrintedPage& wheel = pages.front();
    EXPECT_TRUE(page_has(wheel, "Jan. 15,2005  8:15:00 PM AEDT"));
    EXPECT_TRUE(page_has(wheel, "Sydney"));
    // The atlas's 151E12'26 and 33S52'04, as the wheel prints them.
    EXPECT_TRUE(page_has(wheel, "LONG.151E13    LAT.33S52"));
    EXPECT_TRUE(page_has(wheel, "DT=+65"));

    const std::vector<PrintedReport> reports = printed_reports(pages);
    ASSERT_EQ(reports.size(), 1u);
    const PrintedReport& report = reports[0];
    EXPECT_EQ(report.title, "Daily transits for Jane Roe,  3/ 1/2027 -  3/31/2027");
    std::vector<std::string> days;
    for (int day = 1; day <= 31; ++day) days.push_back(report_date_text(3, day, 2027));
    EXPECT_EQ(distinct_days(report), days);
    EXPECT_EQ(report.foot_dates.back(), " 4/01/2027");
    ASSERT_GT(report.phenomena.size(), 20u);
    // The clocks of New York went forward at 2 AM on March 14, 2027.
    int before = 0, after = 0;
    for (const PrintedPhenomenon& p : report.phenomena) {
        const int key = date_key(p.date);
        const std::string zone = p.time.substr(9);
        if (key < 20270314) {
            EXPECT_EQ(zone, "EST ") << p.date << p.text;
            ++before;
        } else if (key > 20270314) {
            EXPECT_EQ(zone, "EDT ") << p.date << p.text;
            ++after;
        }
    }
    EXPECT_GT(before, 5);
    EXPECT_GT(after, 5);
    // The Sun of each part stands where an independent Sun puts it at the printed clock time.
    PrintedReport in_est = report, in_edt = report;
    in_est.phenomena.clear();
    in_edt.phenomena.clear();
    for (const PrintedPhenomenon& p : report.phenomena)
        (p.time.substr(9) == "EST " ? in_est : in_edt).phenomena.push_back(p);
    EXPECT_GT(expect_sun_positions(in_est, 5, 72, false) + expect_sun_positions(in_edt, 4, 72, false), 2);
    EXPECT_GT(expect_interpretations_from_files(report), 10);
}
