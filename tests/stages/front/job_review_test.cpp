// The job review: all 13 values, the edit of any item and the check before the job goes on.
#include <gtest/gtest.h>

#include "stages/front/job_review.h"
#include "tests/stages/front/front_script.h"
#include "tests/support/work_dir.h"

namespace {

JobRecord sample_job() {
    JobRecord job;
    job.compare_with_chart = yes;
    job.transit_into_house_delineation = yes;
    job.input_file_name = "SMITH.NAT";
    job.format_file_name = "F$O$R$M$.1";
    job.starting_date = " 1/ 1/1985";
    job.ending_date = "12/31/1985";
    job.time_zone_abbreviation = "EST ";
    job.hours_from_greenwich = -5;
    job.delta_t = 55;
    job.print_interpretations = yes;
    return job;
}

struct ReviewRun {
    FrontSession session;
    std::string output;
};

ReviewRun run_review(const JobRecord& job, const std::vector<std::string>& lines) {
    TempWorkDir dir;
    ReviewRun run;
    run.session.job = job;
    ScriptedConsole s(script_of(lines));
    job_review(s.console, run.session);
    run.output = s.output();
    return run;
}

}  // namespace

TEST(JobReview, ShowsTheThirteenValues) {
    const ReviewRun run = run_review(sample_job(), {"", "x", "c"});
    const std::string expected =
        "Please review your choices:\n"
        "    1. Compare transits to natal chart?      Yes\n"
        "    2. Delineate any transit-transit?        No\n"
        "    3. Delineate any transit-into-house?     Yes\n"
        "    4. Name of input file                    SMITH.NAT\n"
        "    5. Print natal chart?                    No\n"
        "    6. Name of format file                   F$O$R$M$.1\n"
        "    7. Starting date                          1/ 1/1985\n"
        "    8. Ending date                           12/31/1985\n"
        "    9. Time zone abbreviation                EST \n"
        "   10. Hours from Greenwich (+ if W, - if E) 5 \n"
        "   11. Approximate delta T                   55 seconds\n"
        "   12. Print interpretations?                Yes\n"
        "   13. Correct transits for precession?      No\n"
        "\n"
        "E to edit, C to continue as shown E to edit, C to continue as shown "
        "E to edit, C to continue as shown ";
    EXPECT_EQ(run.output, std::string(24, '\n') + expected);
}

TEST(JobReview, EditsOneItemWithoutAskingAnother) {
    // Item 15 and 0 are asked again; the starting date changes, delta T stays.
    const ReviewRun run = run_review(sample_job(), {"e", "15", "0", "7", "6/1/1990", "continue"});
    EXPECT_EQ(run.session.job.starting_date, " 6/ 1/1990");
    EXPECT_EQ(run.session.job.delta_t, 55);
    EXPECT_EQ(count_of(run.output, "Which item? "), 3);
    EXPECT_EQ(count_of(run.output, "Please review your choices:"), 2);
}

TEST(JobReview, ItemsThatDependOnTheChart) {
    JobRecord global = sample_job();
    global.compare_with_chart = no;
    // Items 2 and 4 of a global job set their values without asking.
    ReviewRun run = run_review(global, {"e", "2", "e", "4", "c"});
    EXPECT_EQ(run.session.job.transit_transit_delineation, yes);
    EXPECT_EQ(run.session.job.input_file_name, "none");
    // Menu choice 2 through item 1 asks no input file, so C is refused until item 4 names one.
    run = run_review(run.session.job, {"e", "1", "2", "c", "e", "4", "n", "n", "Smith", "7/15/1950", "10:30", "pm", "est",
                                       "1", "New York", "40n43", "74w0", "t", "c", "c"});
    EXPECT_EQ(run.session.job.compare_with_chart, yes);
    EXPECT_EQ(run.session.job.input_file_name, "D$A$T$A$.0");
    EXPECT_EQ(count_of(run.output, std::string(input_file_needed) + "\n"), 1);
    EXPECT_EQ(count_of(run.output, "Please review your choices:"), 4);
}

TEST(JobReview, ZoneItemsAskTheTimeZone) {
    const ReviewRun run = run_review(sample_job(), {"e", "10", "pst", "e", "11", "C"});
    EXPECT_EQ(run.session.job.time_zone_abbreviation, "PST ");
    EXPECT_EQ(run.session.job.hours_from_greenwich, -8.0f);
    EXPECT_EQ(run.session.job.delta_t, 55);
    EXPECT_EQ(count_of(run.output, "   10. Hours from Greenwich (+ if W, - if E) 8 \n"), 2);
}

TEST(JobReview, DeltaTOfTheYear1800AsTyped) {
    // The table cannot interpolate 1800, so item 11 asks; the review shows the whole seconds kept.
    JobRecord job = sample_job();
    job.starting_date = " 6/ 1/1800";
    const ReviewRun run = run_review(job, {"e", "11", "-12.4", "c"});
    EXPECT_EQ(run.session.job.delta_t, -12);
    EXPECT_EQ(count_of(run.output, "   11. Approximate delta T                   55 seconds\n"), 1);
    EXPECT_EQ(count_of(run.output, "   11. Approximate delta T                   -12 seconds\n"), 1);
    EXPECT_EQ(count_of(run.output, "    Delta T for period of transits .. -12 seconds\n"), 1);
}

TEST(JobReview, Item14ShowsItsLineOnceSet) {
    // The 13 lines and nothing after them until item 14 asks for something; then its line, run
    // on under its value's column within 79 columns.
    const ReviewRun run = run_review(sample_job(), {"e", "14", "y", "y", "y", "y", "y", "n", "Rio de Janeiro",
                                                    "22s54", "43w12", "c"});
    EXPECT_EQ(run.session.job.techniques, "PROGRESSIONS NAIBOD DIRECTIONS SOLAR-RETURNS LUNAR-RETURNS");
    EXPECT_EQ(run.session.job.return_place, " 337.1  316.8 Rio de Janeiro");
    const std::string thirteenth = "   13. Correct transits for precession?      No\n";
    EXPECT_EQ(count_of(run.output, thirteenth + "\nE to edit"), 1);
    const std::string item_14 =
        "   14. Progressions, directions, returns?    PROGRESSIONS NAIBOD DIRECTIONS\n"
        "                                             SOLAR-RETURNS LUNAR-RETURNS at Rio\n"
        "                                             de Janeiro 22S54 43W12\n";
    EXPECT_EQ(count_of(run.output, thirteenth + item_14 + "\nE to edit"), 1) << run.output;
    for (const std::string& line : techniques_review_lines(run.session.job)) EXPECT_LE(line.size(), 79u);

    // Nothing asked for: the line goes again.
    const ReviewRun none = run_review(run.session.job, {"e", "14", "n", "n", "n", "n", "c"});
    EXPECT_EQ(none.session.job.techniques, "");
    EXPECT_EQ(none.session.job.return_place, "");
    EXPECT_EQ(count_of(none.output, "   14. "), 1);
    EXPECT_EQ(count_of(none.output, thirteenth + "\nE to edit"), 1);
}

TEST(JobReview, AJobWithoutAChartKeepsNoTechniques) {
    // Carried over from a chart job: not shown for a global job, and not kept when it goes on.
    JobRecord job = sample_job();
    job.techniques = "SOLAR-RETURNS";
    job.return_place = " 48.85  2.35 Paris";
    const ReviewRun run = run_review(job, {"e", "1", "1", "c"});
    EXPECT_EQ(run.session.job.compare_with_chart, no);
    EXPECT_EQ(count_of(run.output, "   14. Progressions, directions, returns?    SOLAR-RETURNS at Paris 48N51 2E21\n"), 1);
    EXPECT_EQ(count_of(run.output, "   14. "), 1);
    EXPECT_EQ(run.session.job.techniques, "");
    EXPECT_EQ(run.session.job.return_place, "");
    // Item 14 of a global job asks nothing.
    const ReviewRun item = run_review(run.session.job, {"e", "14", "c"});
    EXPECT_EQ(count_of(item.output, "(Y/N"), 0);
    EXPECT_EQ(count_of(item.output, "Please review your choices:"), 2);
}

TEST(JobReview, Item14CarriesOverToTheNextJobAsEveryValueDoes) {
    TempWorkDir dir;
    std::vector<std::string> first = answers::chart_job();
    first.pop_back();  // the C that leaves the review
    const FrontRun run = run_front(first + std::vector<std::string>{"e", "14", "n", "n", "y", "n", "y", "c", "y"} +
                                   answers::chart_job() + std::vector<std::string>{"n", ""});
    ASSERT_TRUE(run.interpreter_started) << run.output;
    const std::vector<std::string> lines = crlf_lines("I!FCF");
    ASSERT_EQ(lines.size(), 56u);
    for (std::size_t job_start : {0u, 28u}) {
        EXPECT_EQ(lines[job_start + 26], "Progressions, directions, returns?");
        EXPECT_EQ(lines[job_start + 27], "SOLAR-RETURNS");
    }
    // Shown in the second job's review, which did not ask it.
    EXPECT_EQ(count_of(run.output, "   14. Progressions, directions, returns?    SOLAR-RETURNS\n"), 2);
}
