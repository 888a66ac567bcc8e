#include "formats/job_control_file.h"

#include <gtest/gtest.h>

#include "common/files.h"
#include "formats/technique_request.h"
#include "tests/support/work_dir.h"

namespace {

// The dates use blanks in place of leading zeros, and 2/29/1984 is a real leap day. Techniques,
// return place and sky events stay unset, which keeps the job at the 26 lines the case tables
// index.
JobRecord sample_job() {
    JobRecord job;
    job.compare_with_chart = yes;
    job.transit_transit_delineation = no;
    job.transit_into_house_delineation = yes;
    job.input_file_name = "SMITH.NAT";
    job.print_natal_chart = yes;
    job.format_file_name = "F$O$R$M$.3";
    job.starting_date = " 2/29/1984";
    job.ending_date = "12/31/2099";
    job.time_zone_abbreviation = "EST ";
    job.hours_from_greenwich = -5.5f;
    job.delta_t = -12;
    job.print_interpretations = no;
    job.precession_correction = yes;
    return job;
}

}  // namespace

TEST(JobControlFile, WhatTheWriterPutsTheReaderReturns) {
    TempWorkDir dir;
    JobRecord second = sample_job();
    second.compare_with_chart = no;
    second.input_file_name = "none";
    second.format_file_name = "GLOBAL_1.FMT";
    second.time_zone_abbreviation = "Europe/Paris";
    second.hours_from_greenwich = 0;
    ASSERT_TRUE(create_job_control_file());
    ASSERT_TRUE(append_job(sample_job()));
    ASSERT_TRUE(append_job(second));

    const std::vector<std::string> lines = *read_text_lines(job_control_file_name);
    ASSERT_EQ(job_count(lines), 2);
    EXPECT_EQ(lines[19], "-5.5 ");
    EXPECT_EQ(lines[21], "-12");
    const Outcome<JobRecord> first = read_first_job();
    ASSERT_TRUE(first) << first.message;
    EXPECT_EQ(*first, sample_job());
    const Outcome<JobRecord> again = job_from_lines(lines, 2);
    ASSERT_TRUE(again) << again.message;
    EXPECT_EQ(*again, second);

    // Two results are layered here: the Outcome tells whether the removal worked, the bool inside
    // whether a job is still left. Removing the last job gives a successful false and deletes the
    // file.
    const Outcome<bool> removed = remove_first_job();
    ASSERT_TRUE(removed) << removed.message;
    EXPECT_TRUE(*removed);
    EXPECT_EQ(*read_first_job(), second);
    const Outcome<bool> last = remove_first_job();
    ASSERT_TRUE(last) << last.message;
    EXPECT_FALSE(*last);
    EXPECT_FALSE(file_present(job_control_file_name));
}

// Each case changes one value line of a sound job; the job is refused with the message.
TEST(JobControlFile, DamagedAndHostileJobsAreRefusedWithTheirFault) {
    struct Case {
        int line;  // 1 to 26
        std::string value;
        std::string message;  // after "Job control file I!FCF: "
    };
    const Case cases[] = {
        {8, "../SMITH.NAT", "the input file name '../SMITH.NAT' is not a file name of the working directory"},
        {8, "/etc/passwd", "the input file name '/etc/passwd' is not a file name of the working directory"},
        {8, "SMITH", "the input file name 'SMITH' is not a file name of the working directory"},
        {8, "", "the input file name '' is not a file name of the working directory"},
        {12, "sub/ALL.FMT", "the format file name 'sub/ALL.FMT' is not a file name of the working directory"},
        {12, "F$O$R$M$.x", "the format file name 'F$O$R$M$.x' is not a file name of the working directory"},
        {14, " 2/30/1985", "the starting date ' 2/30/1985' is not a date of the calendar"},
        {14, "13/ 1/1985", "the starting date '13/ 1/1985' is not a date of the calendar"},
        {16, " 2/29/1985", "the ending date ' 2/29/1985' is not a date of the calendar"},
        {16, "1985", "the ending date '1985' is not a date of the calendar"},
        {18, "LONGER", "the time zone 'LONGER' is longer than 4 characters"},
        {20, "abc", "the value of entry 10 'abc' is not a number"},
        {20, "nan", "the value of entry 10 'nan' is not a number"},
        {20, "", "the value of entry 10 '' is not a number"},
        {20, "15", "the value of entry 10 is out of range"},
        {22, "x55", "the value of entry 11 'x55' is not a number"},
        {22, "40000", "the value of entry 11 is out of range"},
        {2, "-1\x1b[2J", "line 2 holds a control character"},
        {7, "Name of\tinput file", "line 7 holds a control character"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = job_lines(sample_job());
        lines[static_cast<std::size_t>(c.line - 1)] = c.value;
        const Outcome<JobRecord> read = job_from_lines(lines);
        EXPECT_FALSE(read) << c.value;
        EXPECT_EQ(read.message, "Job control file I!FCF: " + c.message) << c.value;
    }
}

// Every form of name and value job entry writes reads back.
TEST(JobControlFile, WhatJobEntryWritesStaysAccepted) {
    struct Case {
        int line;
        std::string value;
    };
    // A zone of more than 4 characters passes in the form America/New_York, though LONGER is
    // refused above. Blanks around a number do no harm.
    const Case cases[] = {
        {8, "none"}, {8, "D$A$T$A$.0"}, {8, "D$A$T$A$.12"}, {8, "D$A$T$A$.NAT"}, {8, "D$A$T$A$.CHT"},
        {8, "J_DOE-2.CHT"}, {8, "12345678901234567890.NAT"}, {12, "F$O$R$M$.0"}, {12, "ALL.FMT"},
        {14, " 1/ 1/1800"}, {16, "12/31/2100"}, {18, "ET  "}, {18, "America/New_York"},
        {20, " 14 "}, {20, "-14 "}, {20, " 0 "}, {22, "0"}, {22, "-32768"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = job_lines(sample_job());
        lines[static_cast<std::size_t>(c.line - 1)] = c.value;
        const Outcome<JobRecord> read = job_from_lines(lines);
        EXPECT_TRUE(read) << c.value << ": " << read.message;
    }
}

// 2000 is divisible by 400 and has a February 29; 1900 is divisible by 100 but not by 400 and has
// none.
TEST(JobDates, CalendarDatesOnly) {
    const std::optional<JobDate> leap = parse_job_date(" 2/29/2000");
    ASSERT_TRUE(leap);
    EXPECT_EQ(leap->month, 2);
    EXPECT_EQ(leap->day, 29);
    EXPECT_EQ(leap->year, 2000);
    for (const char* text : {" 2/29/1900", " 4/31/1985", " 0/ 1/1985", " 1/ 0/1985", " 1/ 1/0", "1/1", ""})
        EXPECT_FALSE(parse_job_date(text)) << text;
}

TEST(JobControlFile, TechniqueEntriesFollowTheirJobOnlyWhenAsked) {
    TempWorkDir dir;
    JobRecord asking = sample_job();
    TechniqueRequest request;
    request.progressions = true;
    request.lunar_returns = true;
    asking.techniques = technique_words(request);
    asking.return_place = return_place_line({"Paris", 48.85f, 2.35f});
    ASSERT_TRUE(create_job_control_file());
    ASSERT_TRUE(append_job(asking));
    ASSERT_TRUE(append_job(sample_job()));

    const std::vector<std::string> lines = *read_text_lines(job_control_file_name);
    // Jobs differ in length, so job 2 starts at index 30 here. A reader that stepped by 26 would
    // take the technique label for the start of a job.
    ASSERT_EQ(lines.size(), 26u + 4u + 26u);  // the job without them is the 26 lines it always was
    EXPECT_EQ(lines[26], "Progressions, directions, returns?");
    EXPECT_EQ(lines[27], "PROGRESSIONS LUNAR-RETURNS");
    EXPECT_EQ(lines[29], " 48.85  2.35 Paris");
    EXPECT_EQ(job_count(lines), 2);
    EXPECT_EQ(*job_from_lines(lines, 1), asking);
    EXPECT_EQ(*job_from_lines(lines, 2), sample_job());
    const std::optional<TechniqueRequest> read = technique_request_of(asking.techniques, asking.return_place);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->progressions && read->lunar_returns && !read->directions);
    EXPECT_EQ(read->return_place->name, "Paris");

    // The removal has to take all 30 lines of the first job; taking 26 would leave its technique
    // entries at the head of the file.
    ASSERT_TRUE(*remove_first_job());
    EXPECT_EQ(*read_first_job(), sample_job());
}

TEST(JobControlFile, UnknownTechniqueWordsStopTheJob) {
    std::vector<std::string> lines = job_lines(sample_job());
    // The first pair has an unknown word, the second a place whose latitude of 95 lies beyond the
    // pole. Spelling out std::pair once fixes the element type for the whole list.
    for (const auto& [words, place] : {std::pair{"PROGRESSIONS ECLIPSES", ""}, {"SOLAR-RETURNS", " 95 10 Nowhere"}}) {
        std::vector<std::string> with = lines;
        with.insert(with.end(), {"Progressions, directions, returns?", words});
        if (*place) with.insert(with.end(), {"Place of returns", place});
        const Outcome<JobRecord> read = job_from_lines(with);
        EXPECT_FALSE(read) << words;
    }
}
