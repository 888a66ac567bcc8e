/*
 * Checks how the first job is taken out of the control file I!FCF and how a temporary chart name
 * is settled. A job is a run of text lines in which the tests set entry n at lines[2n - 1];
 * job_from_lines parses such lines directly, while read_first_job is checked against the file on
 * disk. Tests that touch files construct a TempWorkDir first, because the names they use are
 * relative. JobSpec supplies the lines of a job, and a test overrides just the entries it is
 * about.
 */
#include "prep/job_file.h"

#include <gtest/gtest.h>

#include "prep/chart_name.h"
#include "tests/prep/builders.h"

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
    const std::string before = read_file("I!FCF");

    const JobRead read = read_first_job();
    ASSERT_EQ(read.status, JobReadStatus::ok) << read.message;
    const JobEntries& job = read.job;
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
    // Reading must leave the control file byte for byte as it was, with both jobs still there to
    // be counted below.
    EXPECT_EQ(read_file("I!FCF"), before);

    const std::vector<std::string> lines = *read_text_lines("I!FCF");
    EXPECT_EQ(job_count(lines), 2);
    // Jobs are numbered from 1, so 2 picks the job whose input is "none".
    EXPECT_EQ(job_from_lines(lines, 2).job.input_file_name, "none");
}

TEST(JobFile, NumbersAreReadFromTheStartOfTheLine) {
    std::vector<std::string> lines = JobSpec{}.lines();
    // A value of -1 reads as yes; the blanks before it and the words after it are ignored.
    lines[1] = "  -1 trailing words";
    lines[19] = " -5.25 ";
    lines[21] = "54.5";  // rounded half up
    lines[23] = "x";     // no number reads as 0
    const JobRead read = job_from_lines(lines);
    ASSERT_EQ(read.status, JobReadStatus::ok);
    EXPECT_EQ(read.job.compare_with_chart, yes);
    EXPECT_EQ(read.job.hours_from_greenwich, -5.25f);
    EXPECT_EQ(read.job.delta_t, 55);
    EXPECT_EQ(read.job.print_interpretations, no);
}

TEST(JobFile, MissingEmptyShortAndOutOfRange) {
    TempWorkDir dir;
    EXPECT_EQ(read_first_job().status, JobReadStatus::missing);
    EXPECT_EQ(read_first_job().message, "Job control file I!FCF is missing");

    write_file("I!FCF", "");
    EXPECT_EQ(read_first_job().status, JobReadStatus::missing);
    EXPECT_FALSE(std::filesystem::exists("I!FCF"));  // the existence test deletes it

    std::vector<std::string> lines = JobSpec{}.lines();
    // Keeps lines[0] to lines[24], so the value of entry 13, precession, at lines[25] is lost.
    lines.resize(25);
    write_file("I!FCF", crlf_text(lines));
    const JobRead short_read = read_first_job();
    EXPECT_EQ(short_read.status, JobReadStatus::cut_short);
    EXPECT_NE(short_read.message.find("I!FCF"), std::string::npos);

    lines = JobSpec{}.lines();
    // Entry 11 is at index 2 * 11 - 1 = 21, and 40000 is above 32767, the largest signed 16-bit
    // value.
    lines[21] = "40000";
    const JobRead wide = job_from_lines(lines);
    EXPECT_EQ(wide.status, JobReadStatus::bad_value);
    EXPECT_NE(wide.message.find("entry 11"), std::string::npos);
}

TEST(TemporaryNameRule, RenamesTheNumberedFile) {
    TempWorkDir dir;
    write_file("D$A$T$A$.0", "natal record");
    const NameRuleResult result = temporary_name_rule("D$A$T$A$.0");
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(result.chart_file_name, "D$A$T$A$.NAT");
    EXPECT_EQ(read_file("D$A$T$A$.NAT"), "natal record");
    EXPECT_FALSE(std::filesystem::exists("D$A$T$A$.0"));
}

TEST(TemporaryNameRule, ChartAlreadyComputedIsUsed) {
    TempWorkDir dir;
    write_file("D$A$T$A$.CHT", "chart");
    write_file("D$A$T$A$.0", "natal record");
    // The .CHT file wins over the numbered one, which therefore keeps its name.
    EXPECT_EQ(temporary_name_rule("D$A$T$A$.0").chart_file_name, "D$A$T$A$.CHT");
    EXPECT_TRUE(std::filesystem::exists("D$A$T$A$.0"));
}

TEST(TemporaryNameRule, RestartKeepsTheRenamedDataAndMissingDataEndsTheRun) {
    TempWorkDir dir;
    write_file("D$A$T$A$.NAT", "renamed on an earlier run");
    // There is no .0 file here; the .NAT file alone is accepted without a message.
    NameRuleResult result = temporary_name_rule("D$A$T$A$.0");
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(result.chart_file_name, "D$A$T$A$.NAT");
    EXPECT_EQ(read_file("D$A$T$A$.NAT"), "renamed on an earlier run");

    delete_file("D$A$T$A$.NAT");
    result = temporary_name_rule("D$A$T$A$.0");
    EXPECT_NE(result.message.find("D$A$T$A$.0"), std::string::npos);
}

TEST(TemporaryNameRule, OtherNamesStay) {
    TempWorkDir dir;
    // The work directory is empty, so these names pass through although no such file exists.
    EXPECT_EQ(temporary_name_rule("SMITH.NAT").chart_file_name, "SMITH.NAT");
    EXPECT_EQ(temporary_name_rule("none").chart_file_name, "none");
    EXPECT_EQ(temporary_name_rule("none").message, "");
}
