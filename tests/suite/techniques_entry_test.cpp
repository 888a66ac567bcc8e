// Progressions, directions and returns asked for at job entry's review (item 14) and on QXJOB's
// command line: the same job control file, the same printer file and the same return charts. An
// answers file that does not ask for them writes its jobs as the 26 lines they always were.
#include <gtest/gtest.h>

#include <sstream>

#include "command_line/job_entry.h"
#include "command_line/job_request.h"
#include "command_line/job_run.h"
#include "common/files.h"
#include "formats/job_control_file.h"
#include "stages/wheel/stage.h"
#include "tests/suite/suite_run.h"
#include "tests/support/work_dir.h"

namespace {

// A chart job over a birthday with its wheel, whose review asks for every technique, with the
// returns cast for Paris.
JobAnswers dialog_job() {
    JobAnswers job;
    job.wheel = true;
    job.starting = "5/20/1985";
    job.ending = "7/10/1985";
    job.review_edits = {"e", "14", "y", "y", "y", "y", "y", "n", "Paris", "48n51", "2e21"};
    return job;
}

const std::vector<std::string> command_line_job{
    "--name", "John Smith", "--birth-date", "6/14/1984", "--birth-time", "10:30", "--am-pm", "pm",
    "--birth-zone", "edt", "--house-system", "1", "--place", "Boston, Mass.", "--latitude", "42n22",
    "--longitude", "71w04", "--zodiac", "t", "--wheel", "--houses", "--from", "5/20/1985", "--to", "7/10/1985",
    "--zone", "est", "--progressions", "--naibod", "--directions", "--solar-returns", "--lunar-returns",
    "--return-place", "Paris", "--return-latitude", "48n51", "--return-longitude", "2e21"};

// The return charts of the job's period, natal data and chart.
const std::vector<std::string> return_files{"JOHNSMIT_SR1985.NAT",     "JOHNSMIT_SR1985.CHT",
                                            "JOHNSMIT_LR19850605.NAT", "JOHNSMIT_LR19850605.CHT",
                                            "JOHNSMIT_LR19850702.NAT", "JOHNSMIT_LR19850702.CHT"};

std::string file_or_nothing(const std::string& name) { return read_whole_file(name).value_or("(none)"); }

struct JobOutcome {
    std::string job_file;
    std::vector<std::string> files;  // the printer file, then the return files
};

JobOutcome from_dialog() {
    TempWorkDir dir;
    EXPECT_EQ(prepare_work_dir(), 32);
    JobOutcome outcome;
    const SuiteRun run = run_suite_script(dialog_script({dialog_job()}),
                                          [&] { outcome.job_file = file_or_nothing(job_control_file_name); });
    EXPECT_EQ(run.status, 0) << run.console;
    outcome.files.push_back(file_or_nothing("LPT1.PRN"));
    for (const std::string& name : return_files) outcome.files.push_back(file_or_nothing(name));
    return outcome;
}

JobOutcome from_command_line() {
    JobOutcome outcome;
    {
        TempWorkDir dir;
        EXPECT_EQ(prepare_work_dir(), 32);
        const command_line::ParsedCommandLine parsed = command_line::parse_command_line(command_line_job);
        EXPECT_FALSE(parsed.error) << *parsed.error;
        EXPECT_FALSE(command_line::enter_job(parsed.request));
        outcome.job_file = file_or_nothing(job_control_file_name);
    }
    TempWorkDir dir;
    EXPECT_EQ(prepare_work_dir(), 32);
    std::ostringstream out, errors;
    EXPECT_EQ(command_line::run_command(command_line_job, out, errors), 0) << errors.str();
    outcome.files.push_back(file_or_nothing("LPT1.PRN"));
    for (const std::string& name : return_files) outcome.files.push_back(file_or_nothing(name));
    return outcome;
}

}  // namespace

TEST(TechniquesAtJobEntry, TheReviewsItem14GivesTheJobOfQXJOBsOptions) {
    const JobOutcome dialog = from_dialog();
    const JobOutcome command = from_command_line();
    const std::vector<std::string> lines = text_lines(dialog.job_file);
    ASSERT_EQ(lines.size(), 30u) << dialog.job_file;
    EXPECT_EQ(lines[26], "Progressions, directions, returns?");
    EXPECT_EQ(lines[27], "PROGRESSIONS NAIBOD DIRECTIONS SOLAR-RETURNS LUNAR-RETURNS");
    EXPECT_EQ(lines[28], "Place of returns");
    EXPECT_EQ(lines[29], " 48.85  2.35 Paris");
    EXPECT_EQ(dialog.job_file, command.job_file);

    ASSERT_EQ(dialog.files.size(), command.files.size());
    EXPECT_NE(dialog.files[0].find("S.A. "), std::string::npos);
    EXPECT_NE(dialog.files[0].find("Prog. "), std::string::npos);
    EXPECT_NE(dialog.files[0].find("Solar Return"), std::string::npos);
    for (std::size_t n = 0; n < dialog.files.size(); ++n) {
        const std::string name = n == 0 ? std::string("LPT1.PRN") : return_files[n - 1];
        EXPECT_NE(dialog.files[n], "(none)") << name;
        EXPECT_TRUE(dialog.files[n] == command.files[n]) << name;
    }
}

TEST(TechniquesAtJobEntry, AnswersThatAskForNoneWriteTheJobsOfBefore) {
    // The demonstration's answers, and the same jobs whose reviews visit item 14 and ask for
    // nothing there: jobs of 26 lines each, the same job control file and the same printer file.
    JobAnswers chart;
    chart.input = FileUse::saved;
    chart.input_name = "smith";
    chart.wheel = true;
    chart.precession = true;
    JobAnswers world;
    world.compare = false;
    world.zone = "pst";
    std::vector<std::string> outputs;
    for (bool visited : {false, true}) {
        if (visited) {
            chart.review_edits = {"e", "14", "n", "n", "n", "n"};
            world.review_edits = {"e", "14"};
        }
        TempWorkDir dir;
        ASSERT_EQ(prepare_work_dir(), 32);
        std::string job_file;
        const SuiteRun run =
            run_suite_script(dialog_script({chart, world}), [&] { job_file = file_or_nothing(job_control_file_name); });
        ASSERT_EQ(run.status, 0) << run.console;
        EXPECT_EQ(count_of(run.console, "   14. "), 0);
        const std::vector<std::string> lines = text_lines(job_file);
        ASSERT_EQ(lines.size(), 52u);
        EXPECT_EQ(job_count(lines), 2);
        outputs.push_back(job_file);
        outputs.push_back(file_or_nothing("LPT1.PRN"));
    }
    EXPECT_EQ(outputs[0], outputs[2]);
    EXPECT_TRUE(outputs[1] == outputs[3]);
    EXPECT_EQ(count_of(outputs[1], "Prog. "), 0);
}

namespace {

// The wheel pages of a printer file, each ended by its form feed line, and the report after them.
std::vector<std::string> pages_of(const std::string& printed) {
    std::vector<std::string> pages;
    for (std::size_t at = 0; at < printed.size();) {
        const std::size_t end = printed.find("\f\r\n", at);
        const std::size_t next = end == std::string::npos ? printed.size() : end + 3;
        pages.push_back(printed.substr(at, next - at));
        at = next;
    }
    return pages;
}

// The page the wheel stage prints for a chart file alone.
std::string wheel_page_of(const std::string& chart_file) {
    const std::string kept = file_or_nothing("LPT1.PRN");
    delete_file("LPT1.PRN");
    StageStateBlock block{};
    block.chart_file_name = chart_file;
    ScriptedConsole console("");
    const Transfer transfer = qxwheel_stage(block, console.console);
    EXPECT_EQ(transfer.next, StageName::qxprep);
    const std::string page = file_or_nothing("LPT1.PRN");
    replace_file("LPT1.PRN", kept);
    return page;
}

}  // namespace

TEST(TechniquesAtJobEntry, AJobWithItsWheelPrintsTheWheelOfEachReturnChart) {
    JobAnswers job;
    job.input = FileUse::saved;
    job.input_name = "smith";
    job.starting = "6/1/1985";
    job.ending = "6/30/1985";
    job.review_edits = {"e", "14", "n", "n", "y", "n", "y"};  // the solar return, at the birth place
    for (bool wheel : {true, false}) {
        job.wheel = wheel;
        TempWorkDir dir;
        ASSERT_EQ(prepare_work_dir(), 32);
        const SuiteRun run = run_jobs({job});
        ASSERT_EQ(run.status, 0) << run.console;
        const std::vector<std::string> pages = pages_of(file_or_nothing("LPT1.PRN"));
        ASSERT_TRUE(file_present("SMITH_SR1985.CHT"));
        if (!wheel) {
            // No wheel asked for: no wheel of the return either.
            EXPECT_EQ(visits_of(run, StageName::qxwheel), 0);
            EXPECT_EQ(count_of(pages.front(), "Zodiac"), 0);
            continue;
        }
        // The natal wheel, then the return's, handed over once each, then the report.
        EXPECT_EQ(visits_of(run, StageName::qxwheel), 2);
        ASSERT_GE(pages.size(), 3u);
        EXPECT_EQ(pages[0], wheel_page_of("SMITH.CHT"));
        EXPECT_EQ(pages[1], wheel_page_of("SMITH_SR1985.CHT"));
        EXPECT_EQ(count_of(pages[1], "John Smith SR 1985"), 1);
        EXPECT_EQ(count_of(pages[1], " AM UT "), 1);
        EXPECT_TRUE(pages[2].starts_with("Daily transits for John Smith")) << pages[2].substr(0, 80);
        EXPECT_EQ(count_of(file_or_nothing("LPT1.PRN"), "Solar Return"), 1);
    }
}

TEST(TechniquesAtJobEntry, TheAspectTablesNoticeWaitsForTheLastReturnWheel) {
    TempWorkDir dir;
    ASSERT_EQ(prepare_work_dir(), 32);
    // Two aspects only: the job interpreter warns once, on the visit that goes on to the report.
    ASSERT_TRUE(replace_file("ASPECT.DAT",
                             "Aspects\r\nAspect name, angle, orb, quality\r\nconjunct, 360, 3, 2\r\nopposed, 180, 3, 0\r\n"));
    JobAnswers job;
    job.wheel = true;
    job.starting = "6/1/1985";
    job.ending = "6/30/1985";
    job.review_edits = {"e", "14", "n", "n", "y", "y", "y"};
    const SuiteRun run = run_jobs({job});
    ASSERT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(visits_of(run, StageName::qxwheel), 3);
    EXPECT_EQ(count_of(run.console, "WARNING:  Program expects the five major aspects"), 1);
}
