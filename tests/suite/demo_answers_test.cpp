// The shipped demonstration answers, fed to job entry as the demo command feeds them: two jobs,
// each answer on its own question, and the two reports printed.
#include <gtest/gtest.h>

#include "common/files.h"
#include "tests/suite/printed_report.h"
#include "tests/suite/report_checks.h"
#include "tests/suite/suite_run.h"
#include "tests/support/work_dir.h"
#include "stages/stage_table.h"

namespace {

// The 13 lines after each "Please review your choices:" of the console.
std::vector<std::vector<std::string>> job_reviews(const std::string& console) {
    std::vector<std::vector<std::string>> reviews;
    const std::string heading = "Please review your choices:\n";
    // Searching on from at + 1 steps past the heading just found, so the loop ends when no further
    // one follows.
    for (auto at = console.find(heading); at != std::string::npos; at = console.find(heading, at + 1)) {
        std::vector<std::string> lines;
        std::size_t start = at + heading.size();
        // Each heading has to be followed by 13 complete lines, since the end of the text is not
        // looked for here. The newline is left out of each line kept.
        for (int i = 0; i < 13; ++i) {
            const std::size_t end = console.find('\n', start);
            lines.push_back(console.substr(start, end - start));
            start = end + 1;
        }
        reviews.push_back(lines);
    }
    return reviews;
}

// Builds the lines job_reviews() should have cut from the console. `values` needs 13 entries in
// the order of the questions, as they are taken by index without a check.
std::vector<std::string> review(const std::vector<std::string>& values) {
    // The blanks that pad each label are part of the expected text, because whole lines are
    // compared.
    static const char* const labels[13] = {
        "    1. Compare transits to natal chart?      ", "    2. Delineate any transit-transit?        ",
        "    3. Delineate any transit-into-house?     ", "    4. Name of input file                    ",
        "    5. Print natal chart?                    ", "    6. Name of format file                   ",
        "    7. Starting date                         ", "    8. Ending date                           ",
        "    9. Time zone abbreviation                ", "   10. Hours from Greenwich (+ if W, - if E)",
        "   11. Approximate delta T                   ", "   12. Print interpretations?                ",
        "   13. Correct transits for precession?      "};
    std::vector<std::string> lines;
    for (int i = 0; i < 13; ++i) lines.push_back(labels[i] + values[static_cast<std::size_t>(i)]);
    return lines;
}

}  // namespace

TEST(DemoAnswers, TwoJobsWithEveryAnswerOnItsQuestion) {
    const auto answers = read_whole_file(source_path("data/demo/answers.txt"));
    ASSERT_TRUE(answers.has_value());
    TempWorkDir dir;
    ASSERT_EQ(prepare_work_dir(), 32);
    const SuiteRun run = run_suite_script(*answers);
    ASSERT_EQ(run.status, 0) << run.console;
    // Control has to come back to job entry after the last job, and the run has to end there.
    EXPECT_EQ(run.visited.back(), StageName::qxfront);
    EXPECT_EQ(run.console.find(end_of_input_message), std::string::npos);

    // Each question once per time it is meant to be asked: a stray or missing line would make
    // one of them come again.
    const std::pair<const char*, int> asked[] = {
        {"Please choose one by number:", 2},
        {"Please select one of the options shown.", 0},
        {"Do you wish to use an existing input file? (Y/N) ", 1},
        {"E to Edit, C to Continue ", 1},
        {"Do you wish the natal chart to print out? (Y/N) ... ", 1},
        {"Do you wish to use an existing format file? (Y/N) ", 2},
        {"Do you want the selection shown? (Y/N) ", 2},
        {"Are these choices correct? (Y/N) ", 4},
        {"Starting date for transits? (MM/DD/YYYY) ", 2},
        {"Do you want the interpretation text printed out? ", 2},
        {"Correct transits for precession? (Y/N) ", 2},
        {"E to edit, C to continue as shown ", 2},
        {"Another? (Y/N) ", 2},
        {"Ready printer, then hit return ", 1},
    };
    // The counts are exact, so an answer that slips to a neighbouring question shows as one count
    // too many or too few. The input file questions come once for two jobs because the second, a
    // world job, has no natal data.
    for (const auto& [question, times] : asked) EXPECT_EQ(count_of(run.console, question), times) << question;

    const auto reviews = job_reviews(run.console);
    // The correctness question is asked four times, yet the review heading may appear only once
    // for each job.
    ASSERT_EQ(reviews.size(), 2u);
    // Months and days are padded to two places with a blank, and the zone and hours keep their
    // trailing blanks.
    EXPECT_EQ(reviews[0], review({"Yes", "No", "Yes", "SMITH.NAT", "Yes", "F$O$R$M$.0", " 3/ 1/1985",
                                  " 3/31/1985", "EST ", " 5 ", "55 seconds", "Yes", "Yes"}));
    // Without a comparison to a natal chart the input file reads "none". The format file's number
    // goes up by one from the first job to the second.
    EXPECT_EQ(reviews[1], review({"No", "Yes", "Yes", "none", "Yes", "F$O$R$M$.1", " 3/ 1/1985",
                                  " 3/31/1985", "EST ", " 5 ", "55 seconds", "Yes", "No"}));

    EXPECT_TRUE(file_present("SMITH.NAT"));
    EXPECT_TRUE(file_present("SMITH.CHT"));
    // The name fills a field of 24 bytes: 10 letters and blanks of "John Smith", then 14 blanks.
    EXPECT_EQ(read_file("SMITH.NAT").substr(0, 24), "John Smith              ");
    // The two format files named in the reviews and the job control file last only as long as the
    // jobs, unlike the saved natal data and chart above.
    EXPECT_FALSE(file_present("F$O$R$M$.0"));
    EXPECT_FALSE(file_present("F$O$R$M$.1"));
    EXPECT_FALSE(file_present("I!FCF"));

    const std::vector<PrintedPage> pages = printed_pages_of_work_dir();
    ASSERT_FALSE(pages.empty());
    // The first page belongs to neither report, which is why the page total below is 1 plus the
    // pages of both.
    EXPECT_TRUE(pages.front().form_feed_on_own_line);
    EXPECT_EQ(pages.front().lines.size(), 62u);
    const std::vector<PrintedReport> reports = printed_reports(pages);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].title, "P/C Daily transits for John Smith,  3/ 1/1985 -  3/31/1985");
    EXPECT_EQ(reports[1].title, "World transits,  3/ 1/1985 -  3/31/1985");
    EXPECT_EQ(pages.size(), 1 + reports[0].page_numbers.size() + reports[1].page_numbers.size());
    for (const PrintedReport& report : reports) {
        expect_pages_in_order(report);
        // March has 31 days, and each must turn up in the report. The last foot date is the day
        // after the period, 4/01, with the day padded by a zero and not by a blank as in the
        // title.
        EXPECT_EQ(distinct_days(report).size(), 31u);
        EXPECT_EQ(report.foot_dates.back(), " 4/01/1985");
        // Asking for more than 0 keeps a report without a single interpretation from passing.
        EXPECT_GT(expect_interpretations_from_files(report), 0);
    }
}
