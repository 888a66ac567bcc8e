// Three jobs entered in one run: a chart kept only for its job, a sidereal chart saved under a
// name with its wheel, and a world job; the stages work through them one after the other.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/files.h"
#include "tests/suite/printed_report.h"
#include "tests/suite/report_checks.h"
#include "tests/suite/sky_check.h"
#include "tests/suite/suite_run.h"
#include "tests/support/work_dir.h"
#include "stages/stage_table.h"

namespace {

JobAnswers temporary_chart_job() {
    JobAnswers job;
    job.natal = {"Mary Jones", "3/21/1960", "6:15", "am", "cst", "2",
                 "Chicago, Ill.", "41n53", "87w38", "t"};
    job.interpretations = "n";
    return job;
}

JobAnswers sidereal_chart_job() {
    JobAnswers job;
    job.input = FileUse::saved;
    job.input_name = "moon";
    job.natal = {"Ann Lee", "1/5/1950", "3:00", "am", "pst", "7",
                 "Los Angeles", "34n03", "118w15", "s"};
    job.wheel = true;
    job.ingresses = false;
    job.transit_transit = true;
    job.starting = "2/1/1985";
    job.ending = "2/10/1985";
    job.zone = "pst";
    job.precession = true;  // a sidereal chart turns it off
    return job;
}

JobAnswers world_job() {
    JobAnswers job;
    job.compare = false;
    job.ending = "3/10/1985";
    job.interpretations = "";  // the default: yes
    return job;
}

std::vector<std::string> files_starting(const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(SeveralJobs, ThreeJobsInOneRunLeaveOnlyTheSavedFiles) {
    TempWorkDir dir;
    ASSERT_EQ(prepare_work_dir(), 32);
    int job_lines_at_first_report = 0;
    std::vector<std::string> temporaries_at_first_report;
    bool moon_chart_at_first_report = true;
    const SuiteRun run = run_suite_script(
        dialog_script({temporary_chart_job(), sidereal_chart_job(), world_job()}), [&] {
            job_lines_at_first_report = static_cast<int>(read_text_lines("I!FCF").value_or(std::vector<std::string>{}).size());
            for (const char* prefix : {"D$A$T$A$", "F$O$R$M$"})
                for (const std::string& name : files_starting(prefix)) temporaries_at_first_report.push_back(name);
            moon_chart_at_first_report = file_present("MOON.CHT");
        });
    ASSERT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(run.visited.back(), StageName::qxfront);
    EXPECT_EQ(visits_of(run, StageName::qxfront), 2);
    EXPECT_EQ(visits_of(run, StageName::qxwheel), 1);

    // When the first report starts, the job interpreter has renamed the temporary natal data of
    // the first job and the chart is made from it; the three temporary format files wait.
    EXPECT_EQ(job_lines_at_first_report, 3 * 26);
    EXPECT_EQ(temporaries_at_first_report,
              (std::vector<std::string>{"D$A$T$A$.CHT", "D$A$T$A$.NAT", "F$O$R$M$.1", "F$O$R$M$.2",
                                        "F$O$R$M$.3"}));
    EXPECT_FALSE(moon_chart_at_first_report);

    EXPECT_EQ(count_of(run.console, "Creating chart file D$A$T$A$.CHT ..."), 1);
    EXPECT_EQ(count_of(run.console, "Creating chart file MOON.CHT ..."), 1);
    EXPECT_EQ(count_of(run.console, "Initializing ephemeris file for year 1985 ..."), 1);
    EXPECT_TRUE(files_starting("D$A$T$A$").empty());
    EXPECT_TRUE(files_starting("F$O$R$M$").empty());
    EXPECT_TRUE(file_present("MOON.NAT"));
    EXPECT_TRUE(file_present("MOON.CHT"));
    EXPECT_FALSE(file_present("I!FCF"));

    const std::vector<PrintedPage> pages = printed_pages_of_work_dir();
    const std::vector<PrintedReport> reports = printed_reports(pages);
    ASSERT_EQ(reports.size(), 3u);
    const std::string titles[3] = {"Daily transits for Mary Jones,  3/ 1/1985 -  3/31/1985",
                                   "Daily transits for Ann Lee,  2/ 1/1985 -  2/10/1985",
                                   "World transits,  3/ 1/1985 -  3/10/1985"};
    const std::string last_feet[3] = {" 4/01/1985", " 2/11/1985", " 3/11/1985"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(titles[i]);
        EXPECT_EQ(reports[i].title, titles[i]);
        expect_pages_in_order(reports[i]);
        EXPECT_EQ(reports[i].foot_dates.back(), last_feet[i]);
        EXPECT_FALSE(reports[i].phenomena.empty());
    }

    // Only the sidereal job prints a wheel, between the first report and its own.
    const std::size_t wheel_at = reports[0].page_numbers.size();
    ASSERT_LT(wheel_at, pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        if (i == wheel_at) continue;
        const int report = i < wheel_at ? 0 : (i <= wheel_at + reports[1].page_numbers.size() ? 1 : 2);
        expect_report_page_layout(pages[i], titles[report]);
    }
    const PrintedPage& wheel = pages[wheel_at];
    EXPECT_TRUE(wheel.form_feed_on_own_line);
    EXPECT_EQ(wheel.lines.size(), 62u);
    EXPECT_EQ(wheel.lines[0], "Sidereal Zodiac");
    EXPECT_EQ(wheel.lines[1].substr(0, 5), "SVP= ");

    // Interpretations off: phenomenon lines only.
    for (const PrintedPhenomenon& p : reports[0].phenomena)
        EXPECT_TRUE(p.interpretation.empty()) << p.text;
    EXPECT_GT(expect_sun_positions(reports[0], 5, 55, false), 3);

    // The sidereal report: positions in the sidereal zodiac, aspects to the sidereal wheel, the
    // transit-transit contacts asked for, no ingresses.
    EXPECT_GT(expect_sun_positions(reports[1], 8, 55, true), 0);
    EXPECT_GT(expect_aspects_match_wheel(reports[1], wheel_positions(wheel.lines), 2.0), 3);
    EXPECT_GT(expect_interpretations_from_files(reports[1]), 3);
    EXPECT_GT(expect_transit_pairs_exact(reports[1]), 0);
    for (const PrintedPhenomenon& p : reports[1].phenomena) {
        EXPECT_NE(phenomenon_parts(p.text).kind, 3) << p.text;
        EXPECT_EQ(p.time.substr(9), "PST ");
    }

    // The world job: transit-transit contacts only, with their texts.
    for (const PrintedPhenomenon& p : reports[2].phenomena) EXPECT_EQ(phenomenon_parts(p.text).kind, 2) << p.text;
    EXPECT_GT(expect_interpretations_from_files(reports[2]), 0);
    EXPECT_GT(expect_transit_pairs_exact(reports[2]), 0);
    expect_sun_positions(reports[2], 5, 55, false);
    std::vector<std::string> days;
    for (int day = 1; day <= 10; ++day) days.push_back(report_date_text(3, day, 1985));
    EXPECT_EQ(distinct_days(reports[2]), days);
}
