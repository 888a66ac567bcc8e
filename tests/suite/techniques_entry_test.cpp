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
