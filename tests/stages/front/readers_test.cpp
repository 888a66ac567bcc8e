// The files job entry writes, read back by the stages that read them.
#include <gtest/gtest.h>

#include "common/files.h"
#include "stages/front/format_file.h"
#include "formats/natal_data_file.h"
#include "formats/job_control_file.h"
#include "stages/report/transit_search.h"
#include "tests/stages/front/front_script.h"
#include "tests/support/work_dir.h"

TEST(Readers, JobsReadBackByTheInterpreterToTheSameValues) {
    TempWorkDir dir;
    // A chart job in Central daylight time, then a global job in a zone whose hours are asked.
    std::vector<std::string> chart = answers::chart_job();
    // Answers are counted from the end of the list, where the zone is fourth from last. CDT is a
    // known zone, so no answer for its hours is added.
    chart[chart.size() - 4] = "cdt";
    std::vector<std::string> global = answers::global_job();
    global[global.size() - 4] = "bst";
    // The hours go directly after "bst". The list is now one longer, so size() - 3 is the answer
    // after the hours, not the hours themselves.
    global.insert(global.end() - 3, "-1");
    global[global.size() - 3] = "no";  // interpretations
    // The "y" between the jobs answers "Another?" and starts the second; the final "n" ends job
    // entry.
    const FrontRun run =
        run_front(chart + std::vector<std::string>{"y"} + global + std::vector<std::string>{"n", ""});
    ASSERT_TRUE(run.interpreter_started) << run.output;

    const Outcome<JobRecord> first = read_first_job();
    ASSERT_TRUE(first) << first.message;
    JobRecord expected;
    expected.compare_with_chart = yes;
    expected.transit_transit_delineation = no;
    expected.transit_into_house_delineation = yes;
    // Temporary data and format files share one running number that goes on across jobs: data .0
    // and format .1 here, then format .2 for the second job.
    expected.input_file_name = "D$A$T$A$.0";
    expected.print_natal_chart = no;
    expected.format_file_name = "F$O$R$M$.1";
    // One-digit months and days are padded with a blank to two characters, and the zone typed as
    // "cdt" is stored in capitals, padded to four.
    expected.starting_date = " 1/ 1/1985";
    expected.ending_date = "12/31/1985";
    expected.time_zone_abbreviation = "CDT ";
    expected.hours_from_greenwich = -5;
    expected.delta_t = 55;
    expected.print_interpretations = yes;
    expected.precession_correction = no;
    EXPECT_EQ(*first, expected);

    // read_first_job gives only the first job, so the second is taken from the file's lines by its
    // number, counted from 1.
    const auto lines = read_text_lines(job_control_file_name);
    ASSERT_TRUE(lines);
    ASSERT_EQ(job_count(*lines), 2);
    const Outcome<JobRecord> second = job_from_lines(*lines, 2);
    ASSERT_TRUE(second) << second.message;
    // Only the fields that differ are set again; the dates, delta_t and the other answers carry
    // over from the first job's expectation.
    expected.compare_with_chart = no;
    expected.transit_transit_delineation = yes;
    expected.input_file_name = "none";
    expected.format_file_name = "F$O$R$M$.2";
    expected.time_zone_abbreviation = "BST ";
    expected.hours_from_greenwich = 1;  // typed -1, positive west
    expected.print_interpretations = no;
    EXPECT_EQ(*second, expected);
}

TEST(Readers, NatalDataReadBackByTheChartComputation) {
    TempWorkDir dir;
    // A named natal data file, sidereal, southern and eastern, a zone with asked hours.
    const std::vector<std::string> natal = {"Ada Lovelace", "12/10/1815", "1:30:15", "pm", "lmt", "-10.5",
                                            "4", "Melbourne", "37s49", "144e58 12", "s", "c"};
    const FrontRun run = run_front(std::vector<std::string>{"2", "n", "y", "ada"} + natal +
                                   std::vector<std::string>{"y", "n", "n"} +
                                   answers::temporary_format(true, false) + answers::period_and_review() +
                                   std::vector<std::string>{"n", ""});
    ASSERT_TRUE(run.interpreter_started) << run.output;
    // The name typed as "ada" became ADA.NAT, in capitals and with the extension added.
    const Outcome<NatalData> read = read_natal_data("ADA.NAT");
    ASSERT_TRUE(read) << read.message;
    const NatalData& data = *read;
    // Name and place are padded with blanks to 24 characters, so a comparison with the typed text
    // would fail.
    EXPECT_EQ(data.name, "Ada Lovelace            ");
    EXPECT_EQ(data.month, 12);
    EXPECT_EQ(data.day, 10);
    EXPECT_EQ(data.year, 1815);
    // 1:30:15 gives 1 + 0.5 + 0.00417, about 1.504 hours. PM stays in its own field and adds no
    // 12. The comparison is exact, so the expected value must be built in single precision as
    // well.
    EXPECT_EQ(data.clock_time, 1.0f + 30.0f / 60.0f + 15.0f / 3600.0f);
    EXPECT_EQ(data.am_pm, "PM");
    EXPECT_EQ(data.zone_abbreviation, "LMT ");
    // The natal file keeps the sign as typed, unlike the job control file, where a typed -1 is
    // stored as 1.
    EXPECT_EQ(data.zone_hours, -10.5f);
    EXPECT_EQ(data.delta_t, 5);  // 5 + (5 - 5) x 163 / 365.25
    EXPECT_EQ(data.house_system, 4);
    // A southern latitude is stored as 360 minus its degrees: 37s49 is 37.817, stored as about
    // 322.183. The eastern longitude stays positive, 144.97.
    EXPECT_EQ(data.latitude, 360.0f - (37.0f + 49.0f / 60.0f));
    EXPECT_EQ(data.longitude, 144.0f + 58.0f / 60.0f + 12.0f / 3600.0f);
    EXPECT_EQ(data.place, "Melbourne               ");
    EXPECT_EQ(data.zodiac, 1);
    EXPECT_EQ(data.option_111, 0);
    EXPECT_EQ(data.option_122, 0);
    EXPECT_EQ(natal_file_name_of("ADA.CHT"), "ADA.NAT");
}

TEST(Readers, FormatFileReadBackByTheReport) {
    TempWorkDir dir;
    // Patterned tables, so that every flag has a neighbour of the other value.
    TransitNatalTable natal{};
    // In row 1 the yes flags fall on columns 2, 5, 8 and 11, and each further row moves them one
    // to the left. A reader off by one row or column would therefore fail.
    for (int i = 1; i <= 11; ++i)
        for (int j = 1; j <= 13; ++j) natal[i][j] = (i * 7 + j) % 3 == 0 ? yes : no;
    TransitTransitTable transit{};
    for (int i = 2; i <= 11; ++i)
        for (int k = 1; k < i; ++k) transit[i][k] = (i + k) % 2 == 0 ? yes : no;
    ASSERT_TRUE(write_format_file("MIX.FMT", natal, transit));
    // Eleven transit-natal rows and ten transit-transit rows, Moon to Node, account for 21 of the
    // 25 lines.
    EXPECT_EQ(crlf_lines("MIX.FMT").size(), 25u);

    // The same file is read with the job's transit-transit answer as yes and then as no. Block and
    // result are new in each pass, so no flags carry over.
    for (const Flag transit_transit : {yes, no}) {
        StageStateBlock block;
        block.format_file_name = "MIX.FMT";
        block.transit_transit_delineation = transit_transit;
        PairSelections read;
        ASSERT_TRUE(report::read_pair_selections(block, read));
        for (int i = 1; i <= 11; ++i)
            for (int j = 1; j <= 13; ++j) EXPECT_EQ(read.transit_natal[i][j], natal[i][j]) << i << " " << j;
        // With the job's answer no, every transit-transit flag must read as no whatever the file
        // holds, while the transit-natal flags above are the same in both passes.
        for (int i = 2; i <= 11; ++i)
            for (int k = 1; k < i; ++k)
                EXPECT_EQ(read.transit_transit[i][k], transit_transit ? transit[i][k] : no) << i << " " << k;
    }
}
