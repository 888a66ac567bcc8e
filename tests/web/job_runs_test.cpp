// The bounds of the jobs the page runs, the files a QXJOB can write, and what of its words a
// stopped run shows.
#include <gtest/gtest.h>

#include "web/job_runs.h"

namespace {

// The first argument is the count of jobs already running, the second the limit. A job is admitted
// while the count is below the limit: 2 of 3 passes, 3 of 3 is refused.
TEST(JobRuns, JobsAtOnceAreBounded) {
    EXPECT_FALSE(web::admission_refusal(0, 1));
    EXPECT_FALSE(web::admission_refusal(2, 3));
    const auto full = web::admission_refusal(3, 3);
    ASSERT_TRUE(full);
    EXPECT_NE(full->find("3 jobs at once"), std::string::npos);
    // With a limit of 1 the message must use the singular.
    EXPECT_NE(web::admission_refusal(1, 1)->find("1 job at once"), std::string::npos);
}

TEST(JobRuns, PeriodLength) {
    struct Case {
        const char* from;
        const char* to;
        std::optional<long> days;
    };
    // Both end dates count, so a period within one day is 1 day long and 1/1 to 12/31 gives 365,
    // or 366 in the leap year 1984. A date the calendar lacks, or one not written month/day/year,
    // gives no length.
    for (const Case& c : std::vector<Case>{{"1/1/1985", "12/31/1985", 365},
                                           {"1/1/1984", "12/31/1984", 366},
                                           {"3/5/1985", "3/5/1985", 1},
                                           {"12/31/1985", "1/1/1985", 365},  // the ending date may come first
                                           {"2/30/1985", "3/1/1985", std::nullopt},
                                           {"1985-01-01", "3/1/1985", std::nullopt}})
        EXPECT_EQ(web::period_days(c.from, c.to), c.days) << c.from << " " << c.to;
    // The limit itself is still allowed; the first refusal comes one day above it.
    EXPECT_FALSE(web::period_refusal(3700, 3700));
    EXPECT_EQ(*web::period_refusal(3701, 3700), "A job here covers at most 3700 days; this period has 3701.");
}

TEST(JobRuns, OutputsAreThoseTheCommandLineTakes) {
    // Reduces the pointers to their names, so the comparisons below check the order as well as the
    // set.
    const auto kinds = [](const std::vector<const web::OutputKind*>& outputs) {
        std::vector<std::string> names;
        for (const web::OutputKind* k : outputs) names.emplace_back(k->kind);
        return names;
    };
    const std::vector<std::string> today = {"--printer", "--pdf", "--ics", "--csv", "--json"};
    // The result keeps an order of its own: json comes first although its switch is last in the
    // list.
    EXPECT_EQ(kinds(web::available_outputs(today, true)), (std::vector<std::string>{"json", "printer", "pdf", "ics", "csv"}));
    // A false second argument drops pdf although the command line offers --pdf.
    EXPECT_EQ(kinds(web::available_outputs(today, false)), (std::vector<std::string>{"json", "printer", "ics", "csv"}));
    std::vector<std::string> with_pictures = today;
    with_pictures.insert(with_pictures.end(), {"--wheel-svg", "--timeline-svg", "--report-pdf"});
    EXPECT_EQ(kinds(web::available_outputs(with_pictures, true)),
              (std::vector<std::string>{"json", "printer", "pdf", "report-pdf", "ics", "csv", "wheel-svg", "timeline-svg"}));
    EXPECT_TRUE(web::output_kind("wheel-svg")->needs_chart);
    // An unknown name yields a null pointer, so a caller has to test the result before using it.
    EXPECT_EQ(web::output_kind("../etc"), nullptr);
}

TEST(JobRuns, StagesMessageLeavesOutTheirProgress) {
    // Input as a stopped run prints it: stage lines ending in dots, date counters with odd days
    // such as -2 and 32, and a mix of line endings. The two closing sentences alone may remain,
    // joined by a plain newline, without the carriage return or a final newline.
    const std::string said =
        "Creating chart file D$A$T$A$.CHT ...\n\n\n"
        "Initializing ephemeris file for year 1985 ...\n     1/-2/1985\n    12/32/1985\n"
        "Pausing to compute missing ephemeris data ...\n     1/ 1/1985\n"
        "Printer output failed; the job stays in I!FCF.\r\n"
        "QXJOB: the run stopped; the job stays in I!FCF\n";
    EXPECT_EQ(web::stages_message(said),
              "Printer output failed; the job stays in I!FCF.\nQXJOB: the run stopped; the job stays in I!FCF");
    EXPECT_EQ(web::stages_message(""), "");
}

}  // namespace
