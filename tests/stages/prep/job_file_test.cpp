/*
 * Checks how a job is read from the job control file and how the working name of temporary natal
 * data is settled. The job tests build lines from a JobSpec, change a few and compare the record
 * or message that comes back, some through I!FCF on disk and others by passing the lines straight
 * to job_from_lines. The name tests lay out files, call temporary_name_rule and look at both its
 * answer and the files left. File names are relative, so tests that touch the disk make a
 * TempWorkDir first.
 */
#include "formats/job_control_file.h"

#include <gtest/gtest.h>

#include "stages/prep/chart_name.h"
#include "tests/stages/prep/builders.h"

TEST(JobFile, ReadsTheFirstJobEntryByEntry) {
    TempWorkDir dir;
    JobSpec first;
    first.hours = 5.5f;
    first.delta_t = -12;
    first.transit_into_house = yes;
    first.precession = no;
    JobSpec second;
    second.input = "none";
    write_jobs({first, second});
    // Kept to show further down that reading a job leaves the file byte for byte as it was.
    const std::string before = read_file("I!FCF");

    const Outcome<JobRecord> read = read_first_job();
    ASSERT_TRUE(read) << read.message;
    const JobRecord& job = *read;
    EXPECT_EQ(job.compare_with_chart, yes);
    EXPECT_EQ(job.transit_transit_delineation, yes);
    EXPECT_EQ(job.transit_into_house_delineation, yes);
    EXPECT_EQ(job.input_file_name, "SMITH.NAT");
    EXPECT_EQ(job.print_natal_chart, no);
    EXPECT_EQ(job.format_file_name, "SMITH.FMT");
    EXPECT_EQ(job.starting_date, "12/15/1985");
    EXPECT_EQ(job.ending_date, " 1/10/1986");
    EXPECT_EQ(job.time_zone_abbreviation, "EST ");
    EXPECT_EQ(job.hours_from_greenwich, 5.5f);
    EXPECT_EQ(job.delta_t, -12);
    EXPECT_EQ(job.print_interpretations, yes);
    EXPECT_EQ(job.precession_correction, no);
    EXPECT_EQ(read_file("I!FCF"), before);

    const std::vector<std::string> lines = *read_text_lines("I!FCF");
    EXPECT_EQ(job_count(lines), 2);
    // Jobs are numbered from 1, and only the second was given "none" as input, so reading the
    // wrong job would show here.
    EXPECT_EQ(job_from_lines(lines, 2)->input_file_name, "none");
}

TEST(JobFile, NumbersAreReadFromTheStartOfTheLine) {
    std::vector<std::string> lines = JobSpec{}.lines();
    // A job has 26 lines, two to an entry, with the value of entry n at index 2n - 1: index 1 is
    // entry 1, index 19 entry 10, index 21 entry 11. Leading blanks and the words after the number
    // are passed over, so this reads as -1, which counts as yes.
    lines[1] = "  -1 trailing words";
    lines[19] = " -5.25 ";
    lines[21] = "54.5";  // rounded half up
    lines[23] = "x";     // no number reads as 0
    const Outcome<JobRecord> read = job_from_lines(lines);
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(read->compare_with_chart, yes);
    EXPECT_EQ(read->hours_from_greenwich, -5.25f);
    EXPECT_EQ(read->delta_t, 55);
    EXPECT_EQ(read->print_interpretations, no);
}

TEST(JobFile, MissingEmptyShortAndOutOfRange) {
    TempWorkDir dir;
    EXPECT_FALSE(read_first_job());
    EXPECT_EQ(read_first_job().message, "Job control file I!FCF is missing");

    write_file("I!FCF", "");
    EXPECT_EQ(read_first_job().message, "Job control file I!FCF is missing");
    EXPECT_FALSE(std::filesystem::exists("I!FCF"));  // the existence test deletes it

    std::vector<std::string> lines = JobSpec{}.lines();
    // Drops just the 26th line, the value of the last entry: a job one line short is already
    // refused.
    lines.resize(25);
    write_file("I!FCF", crlf_text(lines));
    const Outcome<JobRecord> short_read = read_first_job();
    EXPECT_NE(short_read.message.find("cut short"), std::string::npos);
    EXPECT_NE(short_read.message.find("I!FCF"), std::string::npos);

    lines = JobSpec{}.lines();
    // A well-formed number, but above 32767, the top of a signed 16-bit integer, so it is refused
    // and not wrapped.
    lines[21] = "40000";
    const Outcome<JobRecord> wide = job_from_lines(lines);
    EXPECT_FALSE(wide);
    EXPECT_NE(wide.message.find("entry 11"), std::string::npos);

    // Hours from Greenwich beyond those job entry accepts would overflow the report's times.
    for (const char* hours : {"14.5 ", "-99999999 ", " 99999999 "}) {
        lines = JobSpec{}.lines();
        lines[19] = hours;
        const Outcome<JobRecord> far = job_from_lines(lines);
        EXPECT_FALSE(far) << hours;
        EXPECT_NE(far.message.find("entry 10"), std::string::npos) << hours;
    }
    lines = JobSpec{}.lines();
    lines[19] = "-14 ";
    EXPECT_EQ(job_from_lines(lines)->hours_from_greenwich, -14.0f);
}

// The files "D$A$T$A$.0" (the job's numbered natal data), "D$A$T$A$.NAT" and "D$A$T$A$.CHT"
// before the rule, and what it leaves.
TEST(TemporaryNameRule, TheJobsOwnFilesWin) {
    struct Case {
        const char* what;
        const char* numbered;  // contents, or nullptr for an absent file
        const char* natal;
        const char* chart;
        std::string name;  // empty: the run ends
        const char* natal_after;
        bool chart_after;
    };
    // The numbered file decides. Where it exists it replaces D$A$T$A$.NAT and an old chart is
    // removed, so the fourth row ends with "job" in the .NAT file and no chart. Without it a chart
    // is taken first, then the .NAT file, as an earlier visit left them.
    const Case cases[] = {
        {"numbered data only", "job", nullptr, nullptr, "D$A$T$A$.NAT", "job", false},
        {"chart computed on an earlier visit", nullptr, "job", "chart", "D$A$T$A$.CHT", "job",
         true},
        {"renamed on an earlier visit", nullptr, "job", nullptr, "D$A$T$A$.NAT", "job", false},
        // A run stopped after the earlier job left the job control file and before its
        // temporary files were deleted: that job's chart is not this job's.
        {"earlier job's files left", "job", "earlier", "chart", "D$A$T$A$.NAT", "job", false},
        {"earlier job's chart left", "job", nullptr, "chart", "D$A$T$A$.NAT", "job", false},
        {"nothing", nullptr, nullptr, nullptr, "", nullptr, false},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        if (c.numbered) write_file("D$A$T$A$.0", c.numbered);
        if (c.natal) write_file("D$A$T$A$.NAT", c.natal);
        if (c.chart) write_file("D$A$T$A$.CHT", c.chart);
        const Outcome<std::string> result = temporary_name_rule("D$A$T$A$.0");
        if (c.name.empty()) {
            EXPECT_EQ(result.message, "Natal data file D$A$T$A$.0 is missing") << c.what;
            continue;
        }
        EXPECT_EQ(result.message, "") << c.what;
        EXPECT_EQ(result.value, std::optional<std::string>(c.name)) << c.what;
        EXPECT_FALSE(std::filesystem::exists("D$A$T$A$.0")) << c.what;
        EXPECT_EQ(read_file("D$A$T$A$.NAT"), c.natal_after) << c.what;
        EXPECT_EQ(std::filesystem::exists("D$A$T$A$.CHT"), c.chart_after) << c.what;
        if (c.chart_after) {
            EXPECT_EQ(read_file("D$A$T$A$.CHT"), c.chart) << c.what;
        }
    }
}

TEST(TemporaryNameRule, OtherNamesStay) {
    TempWorkDir dir;
    // Neither file exists here: these names pass through without a check that the file is there.
    EXPECT_EQ(temporary_name_rule("SMITH.NAT").value, std::optional<std::string>("SMITH.NAT"));
    EXPECT_EQ(temporary_name_rule("none").value, std::optional<std::string>("none"));
    EXPECT_EQ(temporary_name_rule("none").message, "");
}
