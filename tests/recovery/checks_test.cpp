// The checks of a recovered directory must be able to fail: a printer file with a job missing,
// out of order or printed against another chart, and a damaged or doubled year file.
#include <gtest/gtest.h>

#include "stages/calc/ephemeris_files.h"
#include "common/files.h"
#include "tests/recovery/printed_jobs.h"
#include "tests/recovery/year_files.h"
#include "tests/support/work_dir.h"

namespace {

// The form feed after the wheel page belongs to the job: a job may hold several pages, so a page
// end alone does not mark a job end.
const std::string job1 = "wheel page of Ann\r\n\fDaily transits for Ann,  3/ 1/1985 Page   1\r\nSun trine Mars\r\n\f";
const std::string job2 = "World transits,  3/ 4/1985 Page   1\r\nMars square Saturn\r\n\f";

}  // namespace

TEST(RecoveredPrint, AcceptsEachJobOnceAndNothingElse) {
    const std::vector<std::string> jobs{job1, job2};
    EXPECT_EQ(recovered_print_problem(job1 + job2, jobs), "");
    std::string other_chart = job1;
    // Both words have four letters, so the length stays the same and the text alone tells this
    // report from job1.
    other_chart.replace(other_chart.find("Mars"), 4, "Moon");
    // A cut-short or whole earlier printing left before the job's own, a job printed twice, a
    // job missing or out of order, another chart's report, stray text.
    const std::string refused[] = {
        job1 + job1 + job2,
        job1.substr(0, 30) + job1 + job2,
        job1 + job2.substr(0, 5) + job2.substr(0, 40) + job2,
        job1 + job2 + job2,
        job2, job1, job2 + job1, other_chart + job2, job1 + "stray\r\n" + job2,
        job1 + job2.substr(0, 20), job1 + job1.substr(0, 30) + job2.substr(5),
    };
    // Printing the refused text on failure shows which of the entries was wrongly accepted.
    for (const std::string& printed : refused) EXPECT_NE(recovered_print_problem(printed, jobs), "") << printed;
}

TEST(RecoveredPrint, PagesAreWholeReportPagesOf60LinesAndWheelPagesOf63) {
    std::string wheel;
    for (int n = 1; n <= 62; ++n) wheel += "wheel line\r\n";
    wheel += "\f\r\n";
    std::string report = "Daily transits for Ann,  3/ 1/1985   Page   1\r\n";
    for (int n = 2; n <= 60; ++n) report += "report line\r\n";
    report += "\f";
    EXPECT_EQ(page_length_problem(wheel + report + report), "");
    EXPECT_EQ(page_length_problem(""), "");
    // A cut-short page run into the next one, a page that never ended, a wheel's form feed on
    // the foot line.
    const std::string longer = report.substr(0, report.size() - 1) + report;
    EXPECT_NE(page_length_problem(wheel + longer).find("report page 2"), std::string::npos);
    EXPECT_NE(page_length_problem(wheel + report.substr(0, 200)).find("no form feed"), std::string::npos);
    // Dropping the last two characters removes the line end after the wheel's form feed, so the
    // report title follows it directly.
    EXPECT_NE(page_length_problem(wheel.substr(0, wheel.size() - 2) + report), "");
    // Here the form feed is present but comes after 100 characters, far short of 60 lines.
    EXPECT_NE(page_length_problem(report.substr(0, 100) + "\f"), "");
}

TEST(RecoveredPrint, SplitsARunIntoItsJobsAtTheLastFootBeforeEachFirstPage) {
    const std::string foot = "Skyledger                 ORBWRIGHT transit report\r\n\f";
    // This job has a wheel and two report pages. The foot after page 1 must not split it, since
    // the title that follows says page 2.
    const std::string a = "wheel\r\n\fDaily transits for Ann,  3/ 1/1985   Page   1\r\nx\r\n" + foot +
                          "Daily transits for Ann,  3/ 1/1985   Page   2\r\ny\r\n" + foot;
    const std::string b = "World transits,  3/ 4/1985   Page   1\r\nz\r\n" + foot;
    EXPECT_EQ(split_job_outputs(a + b, 2), (std::vector<std::string>{a, b}));
    // One title comes back for each job, not for each page: Ann has two report pages but is listed
    // once.
    EXPECT_EQ(report_titles(a + b), (std::vector<std::string>{"Ann", "World transits"}));
    // A count that does not match the jobs found gives an empty result rather than a partial
    // split.
    EXPECT_TRUE(split_job_outputs(a + b, 3).empty());
}

TEST(YearFileCheck, FindsAWrongClaimedDayABitPastTheYearAndTwoNames) {
    TempWorkDir dir;
    for (const char* name : {"JUPITER.EPH", "SATURN.EPH", "URANUS.EPH", "NEPTUNE.EPH", "PLUTO.EPH"})
        copy_into_work_dir(source_path(std::string("data/planets/") + name));
    const std::string complete = complete_year_bytes(1985);
    ASSERT_EQ(complete.size(), 373u * 24u);
    // Two records, 48 bytes, come before the day records, which start at day -2: day 1 is at (1 +
    // 4) * 24 = 120, and the last of the 373 records is day 368.
    const auto record_at = [](int day) { return static_cast<std::size_t>(day + 4) * 24; };

    // Days 1 to 8 present, the rest empty: sound.
    std::string partial = complete;
    partial.replace(0, 48, std::string(48, '\0'));
    // The map of present days fills each byte from its high bit: byte 0 covers days 1 to 8, so
    // 0xFF claims all eight, and day 9 is 0x80 of byte 1.
    partial[0] = static_cast<char>(0xFF);
    // Each replacement is as long as what it replaces, so the file keeps its size; the records
    // outside days 1 to 365 keep their contents.
    for (int day = 9; day <= 365; ++day) partial.replace(record_at(day), 24, std::string(24, '\0'));
    write_file("1985PART.EPH", partial);
    EXPECT_EQ(year_file_problem(".", 1985, complete), "");
    EXPECT_FALSE(complete_under_partial_name(".", 1985));

    std::string wrong_day = partial;
    // Flips a single bit in the record of day 5, which the map still claims, so the difference
    // from the complete year must be found.
    wrong_day[record_at(5) + 7] ^= 1;
    write_file("1985PART.EPH", wrong_day);
    EXPECT_NE(year_file_problem(".", 1985, complete).find("day 5"), std::string::npos);

    std::string claims_empty_day = partial;
    claims_empty_day[1] = static_cast<char>(0x80);  // day 9, whose record is empty
    write_file("1985PART.EPH", claims_empty_day);
    EXPECT_NE(year_file_problem(".", 1985, complete).find("day 9"), std::string::npos);

    std::string past_the_year = partial;
    // Index 46 covers days 369 to 376 (46 * 8 + 1 onwards), and the value 1 claims day 376, beyond
    // the last record.
    past_the_year[46] = 1;  // byte 47
    write_file("1985PART.EPH", past_the_year);
    EXPECT_NE(year_file_problem(".", 1985, complete).find("past the year"), std::string::npos);

    // One record short, 372 instead of 373, while the map and the claimed days are still right.
    write_file("1985PART.EPH", partial.substr(0, partial.size() - 24));
    EXPECT_NE(year_file_problem(".", 1985, complete), "");

    write_file("1985PART.EPH", partial);
    write_file("1985ALL.EPH", complete);
    // Each file is sound under its own name; having the two side by side is the problem.
    EXPECT_NE(year_file_problem(".", 1985, complete).find("both"), std::string::npos);
    delete_file("1985PART.EPH");
    EXPECT_EQ(year_file_problem(".", 1985, complete), "");
    // The same bytes passed as 1985PART.EPH above; under this name the year has to be complete.
    write_file("1985ALL.EPH", partial);
    EXPECT_NE(year_file_problem(".", 1985, complete), "");
    delete_file("1985ALL.EPH");
    EXPECT_NE(year_file_problem(".", 1985, complete).find("no year file"), std::string::npos);
}
