// The two ephemeris modes of a working directory, in whole runs: the Moon and a retrograde
// Mercury passing 0 Aries together (their difference jumps by two turns between days), the year
// files and chart files of each mode, and what the operator is shown.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "command_line/job_run.h"

#include "common/binary_fields.h"
#include "formats/chart_file_layout.h"
#include "formats/ephemeris_mode.h"
#include "common/files.h"
#include "tests/suite/printed_report.h"
#include "tests/suite/suite_run.h"
#include "tests/support/work_dir.h"

namespace {

// Every transit-natal and transit-transit pair searched.
void write_all_pairs_format(const std::string& name) {
    std::string text = "Which transit-natal pairs to delineate?  (transit down, natal across)\r\n"
                       "    SU MO ME VE MA JU SA UR NE PL NO AS MC\r\n";
    auto row = [](int flags) {
        std::string line = "XX  ";
        for (int k = 1; k <= flags; ++k) line += k == 1 ? "-1" : " -1";
        return line + "\r\n";
    };
    for (int i = 1; i <= 11; ++i) text += row(13);
    text += "Which transit-transit pairs to delineate?\r\n    SU MO ME VE MA JU SA UR NE PL\r\n";
    for (int i = 2; i <= 11; ++i) text += row(i - 1);
    write_file(name, text);
}

// The default aspect table with an orb of 3 degrees for the conjunction.
void conjunction_with_orb() {
    std::string table = read_file("ASPECT.DAT");
    const std::string plain = "conjunct,          360,            0,";
    const std::size_t at = table.find(plain);
    ASSERT_NE(at, std::string::npos);
    table.replace(at, plain.size(), "conjunct,          360,            3,");
    write_file("ASPECT.DAT", table);
}

JobAnswers world_job_april_1992() {
    JobAnswers job;
    job.compare = false;
    job.format = FileUse::existing;
    job.format_name = "ALLPAIRS";
    job.starting = "4/1/1992";
    job.ending = "4/3/1992";
    job.zone = "gmt";
    job.interpretations = "n";
    return job;
}

struct Line {
    std::string date, time, text, state;
};

std::vector<Line> moon_mercury_conjunctions() {
    std::vector<Line> lines;
    for (const PrintedReport& report : printed_reports(printed_pages_of_work_dir()))
        for (const PrintedPhenomenon& p : report.phenomena)
            if (p.text.find("Trans. Moon") == 0 && p.text.find(" conjunct Trans. Mercury") != std::string::npos)
                lines.push_back({p.date, p.time, p.text, p.state});
    return lines;
}

int16_t chart_flags_of(const std::string& chart_file) {
    const std::string bytes = read_file(chart_file);
    if (bytes.size() < 256) return 0;
    return get_int16_le(reinterpret_cast<const uint8_t*>(bytes.data()) + 128 + chart_record_2::chart_flags);
}

}  // namespace

TEST(EphemerisModes, TheMoonAndARetrogradeMercuryMeetAtZeroAriesInBothModes) {
    // Both at 0Ar59 at 4:57 AM GMT on April 2, 1992; with an orb of 3 degrees the Moon enters it
    // late on April 1 and leaves it at 10:24 AM. (A series brought into range by one turn only
    // printed the conjunction at 0:38 AM with the bodies thirty degrees apart.)
    const std::vector<Line> expected = {
        {" 4/01/1992", "11:29 PM GMT ", "Trans. Moon 28Pi08 conjunct Trans. Mercury 1Ar08 R", "Entering orb"},
        {" 4/02/1992", " 4:57 AM GMT ", "Trans. Moon 0Ar59 conjunct Trans. Mercury 0Ar59 R", "Exact"},
        {" 4/02/1992", "10:24 AM GMT ", "Trans. Moon 3Ar51 conjunct Trans. Mercury 0Ar51 R", "Leaving orb"},
    };
    for (EphemerisMode mode : {EphemerisMode::classic, EphemerisMode::precise}) {
        SCOPED_TRACE(std::string(ephemeris_mode_word(mode)));
        TempWorkDir dir;
        ASSERT_EQ(prepare_work_dir(), 32);
        ASSERT_TRUE(write_ephemeris_mode("", mode));
        write_all_pairs_format("ALLPAIRS.FMT");
        conjunction_with_orb();
        const SuiteRun run = run_jobs({world_job_april_1992()});
        ASSERT_EQ(run.status, 0) << run.console;
        const std::vector<Line> found = moon_mercury_conjunctions();
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].date, expected[i].date);
            EXPECT_EQ(found[i].time, expected[i].time);
            EXPECT_EQ(found[i].text, expected[i].text);
            EXPECT_EQ(found[i].state, expected[i].state);
        }
        // Each mode keeps year files of its own.
        const bool precise = mode == EphemerisMode::precise;
        EXPECT_EQ(file_present("1992PART.PRE"), precise);
        EXPECT_EQ(file_present("1992PART.EPH"), !precise);
        // The banner and the job review say which mode the directory is in.
        EXPECT_EQ(count_of(run.console, "Precise times: positions from the Swiss Ephemeris") > 0, precise);
        EXPECT_EQ(count_of(run.console, "Precise times (Swiss Ephemeris): set for this directory"), precise ? 1 : 0);
    }
}

TEST(EphemerisModes, ASavedChartIsComputedAgainWhenTheModeChangesAndClassicBytesReturn) {
    TempWorkDir dir;
    ASSERT_EQ(prepare_work_dir(), 32);
    JobAnswers first;
    first.input = FileUse::saved;
    first.input_name = "smith";
    first.starting = "3/1/1985";
    first.ending = "3/3/1985";
    first.interpretations = "n";
    JobAnswers again = first;
    again.input = FileUse::existing;

    ASSERT_EQ(run_jobs({first}).status, 0);
    const std::string classic_chart = read_file("SMITH.CHT");
    const std::string classic_year = read_file("1985PART.EPH");
    ASSERT_FALSE(classic_year.empty());
    EXPECT_EQ(chart_flags_of("SMITH.CHT") & chart_flag_precise, 0);

    ASSERT_TRUE(write_ephemeris_mode("", EphemerisMode::precise));
    SuiteRun run = run_jobs({again});
    ASSERT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(count_of(run.console, "Creating chart file SMITH.CHT ..."), 1);
    EXPECT_NE(chart_flags_of("SMITH.CHT") & chart_flag_precise, 0);
    EXPECT_NE(read_file("SMITH.CHT"), classic_chart);
    // The two records of full-precision places follow the two of the classic layout.
    EXPECT_EQ(classic_chart.size(), 256u);
    EXPECT_EQ(read_file("SMITH.CHT").size(), 512u);
    // The precise run has a year file of its own and leaves the classic one as it was.
    EXPECT_TRUE(file_present("1985PART.PRE"));
    EXPECT_EQ(read_file("1985PART.EPH"), classic_year);

    ASSERT_TRUE(write_ephemeris_mode("", EphemerisMode::classic));
    run = run_jobs({again});
    ASSERT_EQ(run.status, 0) << run.console;
    EXPECT_EQ(count_of(run.console, "Creating chart file SMITH.CHT ..."), 1);
    EXPECT_EQ(read_file("SMITH.CHT"), classic_chart);
    EXPECT_EQ(read_file("1985PART.EPH"), classic_year);
}

TEST(EphemerisModes, TheCommandLineSetsTheModeOfItsWorkingDirectory) {
    TempWorkDir dir;
    ASSERT_EQ(prepare_work_dir(), 32);
    auto qxjob = [](const std::vector<std::string>& more, int year) {
        std::vector<std::string> arguments{"--world", "--from", "3/1/" + std::to_string(year), "--to",
                                           "3/2/" + std::to_string(year), "--zone", "gmt"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        std::ostringstream out, errors;
        const int status = command_line::run_command(arguments, out, errors);
        EXPECT_EQ(status, 0) << errors.str();
        return errors.str();
    };
    qxjob({"--precise"}, 1985);
    EXPECT_EQ(working_directory_mode(), EphemerisMode::precise);
    EXPECT_TRUE(file_present("1985PART.PRE"));
    qxjob({}, 1986);  // the setting stays
    EXPECT_TRUE(file_present("1986PART.PRE"));
    qxjob({"--classic"}, 1987);
    EXPECT_EQ(working_directory_mode(), EphemerisMode::classic);
    EXPECT_TRUE(file_present("1987PART.EPH"));
    EXPECT_FALSE(file_present("1987PART.PRE"));

    std::ostringstream out, errors;
    EXPECT_EQ(command_line::run_command({"--world", "--from", "3/1/1988", "--to", "3/2/1988", "--zone",
                                         "gmt", "--precise", "--classic"},
                                        out, errors),
              2);
    EXPECT_NE(errors.str().find("give only one of --precise and --classic"), std::string::npos) << errors.str();
    EXPECT_EQ(working_directory_mode(), EphemerisMode::classic);
}
