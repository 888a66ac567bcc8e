// The sky event question of job entry: asked for each new format file only by QXFRONT
// --sky-events, so that answers files written without it go on as before.
#include <gtest/gtest.h>

#include "formats/sky_event_options.h"
#include "tests/stages/front/front_script.h"
#include "tests/support/work_dir.h"

namespace {

const char* const question = "Do you want the sky events printed? (Y/N) ";
const char* const outer_question = "Do Uranus, Neptune and Pluto count for the void-of-course Moon? (Y/N) ";

// A global job with a temporary format file, its selections confirmed, then the given answers to
// the sky event questions before the period.
std::vector<std::string> global_job_with(const std::vector<std::string>& sky_answers) {
    return std::vector<std::string>{"1"} + answers::temporary_format(false, true) + sky_answers +
           answers::period_and_review() + std::vector<std::string>{"n", ""};
}

}  // namespace

TEST(SkyEventQuestion, JobEntryWithTheOptionAsksItAndTheFormatFileKeepsTheAnswer) {
    TempWorkDir dir;
    const FrontRun run = run_front(global_job_with({"x", "y", "y"}), 'x', qxfront_stage_asking_sky_events);
    ASSERT_TRUE(run.interpreter_started) << run.output;
    // An answer that is not Y or N asks again.
    EXPECT_EQ(count_of(run.output, question), 2);
    EXPECT_EQ(count_of(run.output, outer_question), 1);
    const std::vector<std::string> lines = crlf_lines("F$O$R$M$.0");
    ASSERT_EQ(lines.size(), 28u);
    EXPECT_EQ(lines[27], "SK: -1,-1");
    EXPECT_EQ(read_sky_event_choice("F$O$R$M$.0").value, (SkyEventChoice{true, true}));
    EXPECT_EQ(count_of(run.output, "       Sky events (format file): Yes, void Moon with Uranus, Neptune, Pluto\n"), 1);
}

TEST(SkyEventQuestion, NoToTheQuestionWritesTheFormatFileAsBefore) {
    TempWorkDir dir;
    const FrontRun asked = run_front(global_job_with({"n"}), 'x', qxfront_stage_asking_sky_events);
    ASSERT_TRUE(asked.interpreter_started) << asked.output;
    EXPECT_EQ(count_of(asked.output, outer_question), 0);
    EXPECT_EQ(count_of(asked.output, "       Sky events (format file): No\n"), 1);
    const std::vector<std::string> with_no = crlf_lines("F$O$R$M$.0");
    EXPECT_EQ(with_no.size(), 25u);

    // Without the option the same job, without the answer, asks nothing about sky events and
    // writes the same file; its review shows no line about them.
    TempWorkDir other;
    const FrontRun plain = run_front(global_job_with({}));
    ASSERT_TRUE(plain.interpreter_started) << plain.output;
    EXPECT_EQ(count_of(plain.output, question), 0);
    EXPECT_EQ(count_of(plain.output, "Sky events"), 0);
    EXPECT_EQ(crlf_lines("F$O$R$M$.0"), with_no);
}
