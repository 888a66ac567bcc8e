// The sky event question of job entry: asked for each job only by QXFRONT --sky-events, so that
// answers files written without it go on as before; the answer is the job's entry in the job
// control file, and the format file stays its 25 lines.
#include <gtest/gtest.h>

#include "formats/job_control_file.h"
#include "formats/sky_event_options.h"
#include "stages/front/stage.h"
#include "tests/stages/front/front_script.h"
#include "tests/support/work_dir.h"

namespace {

const char* const question = "Do you want the sky events printed? (Y/N) ";
const char* const outer_question = "Do Uranus, Neptune and Pluto count for the void-of-course Moon? (Y/N) ";
const char* const review_item = "   15. Print sky events?                     ";

// A global job with a temporary format file up to its precession answer, the given answers to the
// sky event questions, then the review's answers and "Another?" answered no.
std::vector<std::string> global_job_with(const std::vector<std::string>& sky_answers,
                                         const std::vector<std::string>& review = {"c"}) {
    std::vector<std::string> period = answers::period_and_review();
    period.pop_back();  // the review's C
    return std::vector<std::string>{"1"} + answers::temporary_format(false, true) + period + sky_answers + review +
           std::vector<std::string>{"n", ""};
}

}  // namespace

TEST(SkyEventQuestion, JobEntryWithTheOptionAsksItAndTheJobControlFileKeepsTheAnswer) {
    TempWorkDir dir;
    const FrontRun run = run_front(global_job_with({"x", "y", "y"}), 'x', qxfront_stage_asking_sky_events);
    ASSERT_TRUE(run.interpreter_started) << run.output;
    // An answer that is not Y or N asks again.
    EXPECT_EQ(count_of(run.output, question), 2);
    EXPECT_EQ(count_of(run.output, outer_question), 1);
    EXPECT_EQ(count_of(run.output, std::string(review_item) + "Yes, void Moon with Uranus, Neptune, Pluto\n"), 1);
    const std::vector<std::string> lines = crlf_lines("I!FCF");
    ASSERT_EQ(lines.size(), 28u);
    EXPECT_EQ(lines[26], "Sky events?");
    EXPECT_EQ(lines[27], "SKY-EVENTS VOID-WITH-OUTER-PLANETS");
    EXPECT_EQ(sky_event_choice(job_from_lines(lines)->sky_events), (SkyEventChoice{true, true}));
    EXPECT_EQ(crlf_lines("F$O$R$M$.0").size(), 25u);
}

TEST(SkyEventQuestion, TheReviewChangesTheAnswerAsItsItemFourteen) {
    TempWorkDir dir;
    // Yes at first; item 15 edited to yes without the outer planets, then to no.
    const FrontRun run = run_front(global_job_with({"y", "n"}, {"e", "15", "y", "n", "e", "15", "n", "c"}), 'x',
                                   qxfront_stage_asking_sky_events);
    ASSERT_TRUE(run.interpreter_started) << run.output;
    EXPECT_EQ(count_of(run.output, std::string(review_item) + "Yes\n"), 2);
    EXPECT_EQ(count_of(run.output, std::string(review_item) + "No\n"), 1);
    // No leaves the job the 26 lines it always was.
    EXPECT_EQ(crlf_lines("I!FCF").size(), 26u);
}

TEST(SkyEventQuestion, NoToTheQuestionWritesTheFilesAsTheDialogWithoutItDoes) {
    TempWorkDir dir;
    const FrontRun asked = run_front(global_job_with({"n"}), 'x', qxfront_stage_asking_sky_events);
    ASSERT_TRUE(asked.interpreter_started) << asked.output;
    EXPECT_EQ(count_of(asked.output, outer_question), 0);
    EXPECT_EQ(count_of(asked.output, std::string(review_item) + "No\n"), 1);
    const std::vector<std::string> job_with_no = crlf_lines("I!FCF");
    const std::vector<std::string> format_with_no = crlf_lines("F$O$R$M$.0");

    // Without the option the same job, without the answer, asks nothing about sky events and
    // writes the same files; its review shows no item about them, and item 15 is not taken (13
    // is, answered as before).
    TempWorkDir other;
    const FrontRun plain = run_front(global_job_with({}, {"e", "15", "13", "n", "c"}));
    ASSERT_TRUE(plain.interpreter_started) << plain.output;
    EXPECT_EQ(count_of(plain.output, question), 0);
    EXPECT_EQ(count_of(plain.output, "Sky events"), 0);
    EXPECT_EQ(count_of(plain.output, "sky events"), 0);
    EXPECT_EQ(job_with_no.size(), 26u);
    EXPECT_EQ(crlf_lines("I!FCF"), job_with_no);
    EXPECT_EQ(crlf_lines("F$O$R$M$.0"), format_with_no);
}
