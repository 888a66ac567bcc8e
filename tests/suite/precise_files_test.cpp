// The precise mode and the files it stands on: a job in 1800, whose first days lie before the
// shipped ephemeris files, runs on the library's own theory for them; a damaged mode file stops
// the job with its name; a missing Moon file stops it with the folder the library read, and the
// same files in another folder give the same report.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include <sys/wait.h>

#include "command_line/job_run.h"
#include "common/files.h"
#include "formats/ephemeris_mode.h"
#include "formats/precise_year_record.h"
#include "tests/suite/suite_run.h"
#include "tests/support/work_dir.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::string output;  // standard output and error together
};

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// QXJOB as a program of its own in the current directory, so that the library reads the
// environment it is given when it first looks for its files.
ProgramRun qxjob(const std::string& environment, const std::vector<std::string>& arguments) {
    std::string command = environment + " " + quoted(binary_path("bin/QXJOB"));
    for (const std::string& a : arguments) command += " " + quoted(a);
    ProgramRun run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

void prepare_precise_dir() {
    ASSERT_EQ(prepare_work_dir(), 32);
    ASSERT_TRUE(write_ephemeris_mode("", EphemerisMode::precise));
}

// Longitudes of the eleven bodies from Debian's swetest, day by day from a Julian day (TT), from
// the files or (own_theory) from the library's own theory.
std::vector<std::vector<double>> swetest_longitudes(double first_day, int days, bool own_theory) {
    const std::string command = "swetest -bj" + std::to_string(first_day) + " -p0123456789m -fl -head -n" +
                                std::to_string(days) + " -s1 " +
                                (own_theory ? "-emos" : "-edir/usr/share/libswe/ephe") + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(days));
    double value = 0;
    for (std::size_t n = 0; pipe && std::fscanf(pipe, "%lf", &value) == 1; ++n)
        if (n / 11 < rows.size()) rows[n / 11].push_back(value);
    if (pipe) ::pclose(pipe);
    return rows;
}

const std::vector<std::string> world_1985{"--world", "--from", "3/1/1985", "--to", "3/10/1985", "--zone", "est"};

}  // namespace

TEST(PreciseFiles, AJobIn1800TakesItsDaysBefore1800FromTheLibrarysOwnTheory) {
    TempWorkDir dir;
    prepare_precise_dir();
    ProgramRun world = qxjob("", {"--world", "--from", "1/1/1800", "--to", "1/10/1800", "--zone", "est",
                                  "--delta-t", "14"});
    ASSERT_EQ(world.status, 0) << world.output;
    // Days -2 to 3 of the year file: the last days of 1799 and the first of 1800, which the
    // shipped files begin. The days the files cannot serve (those of 1799, and 1800 January 1 at
    // 0h, whose light times reach back into 1799) come from the library's own theory, the others
    // from the files, each as swetest reads it.
    const std::string file = read_file("1800PART.PRE");
    constexpr double day_zero = 2378495.5;  // 1799 December 31, 0h TT
    auto expected = swetest_longitudes(day_zero - 2, 4, true);
    for (const auto& from_files : swetest_longitudes(day_zero + 2, 2, false)) expected.push_back(from_files);
    for (int day = -2; day <= 3; ++day) {
        const std::size_t record = static_cast<std::size_t>(day + 5);
        ASSERT_GE(file.size(), record * precise_year_record_length);
        const PreciseDay read = decode_precise_day(
            reinterpret_cast<const uint8_t*>(file.data()) + (record - 1) * precise_year_record_length);
        const std::vector<double>& swetest = expected[static_cast<std::size_t>(day + 2)];
        ASSERT_EQ(swetest.size(), 11u) << "day " << day;
        for (int body = 1; body <= 11; ++body)
            EXPECT_NEAR(read.longitude[body], swetest[static_cast<std::size_t>(body - 1)], 1e-6)
                << "day " << day << ", body " << body;
    }
    EXPECT_NE(read_file("LPT1.PRN").find("Trans. Mercury 27Sg08 R square Trans. Uranus 27Vi08 R"), std::string::npos);

    // A birth in the first hour of 1800, and its report.
    const ProgramRun natal = qxjob("", {"--name", "First Hour", "--birth-date", "1/1/1800", "--birth-time", "0:30",
                                        "--birth-zone", "gmt", "--birth-delta-t", "14", "--latitude", "51n30",
                                        "--longitude", "0w10", "--from", "1/1/1800", "--to", "1/5/1800",
                                        "--zone", "gmt", "--delta-t", "14"});
    EXPECT_EQ(natal.status, 0) << natal.output;
    EXPECT_NE(read_file("LPT1.PRN").find("Daily transits for First Hour"), std::string::npos);
}

TEST(PreciseFiles, ADamagedModeFileStopsTheJobWithItsName) {
    for (const auto& [bytes, wrong] : {std::pair{std::string("JUNK\r\n"), "holds neither word"},
                                       {std::string(), "is empty"},
                                       {crlf_text({"PRECISE", "CLASSIC"}), "holds 2 lines"}}) {
        TempWorkDir dir;
        ASSERT_EQ(prepare_work_dir(), 32);
        write_file("EPHMODE.DAT", bytes);
        std::ostringstream out, errors;
        EXPECT_EQ(command_line::run_command(world_1985, out, errors), 4) << errors.str();
        EXPECT_NE(errors.str().find(std::string("The ephemeris mode file EPHMODE.DAT ") + wrong), std::string::npos)
            << errors.str();
        EXPECT_FALSE(file_present("LPT1.PRN"));
        EXPECT_TRUE(file_present("I!FCF"));
    }
}

TEST(PreciseFiles, AMissingMoonFileStopsTheJobNamingTheFolderRead) {
    TempWorkDir dir;
    fs::create_directory("sound");
    fs::create_directory("no-moon");
    for (const char* name : {"sepl_18.se1", "semo_18.se1"})
        fs::create_symlink(std::string("/usr/share/libswe/ephe/") + name, std::string("sound/") + name);
    fs::create_symlink("/usr/share/libswe/ephe/sepl_18.se1", "no-moon/sepl_18.se1");
    const std::string sound = fs::absolute("sound").string();
    const std::string no_moon = fs::absolute("no-moon").string();

    fs::create_directory("default");
    fs::current_path("default");
    prepare_precise_dir();
    ASSERT_EQ(qxjob("", world_1985).status, 0);
    const std::string report = read_file("LPT1.PRN");
    fs::current_path("..");

    fs::create_directory("elsewhere");
    fs::current_path("elsewhere");
    prepare_precise_dir();
    const ProgramRun elsewhere = qxjob("SE_EPHE_PATH=" + quoted(sound), world_1985);
    EXPECT_EQ(elsewhere.status, 0) << elsewhere.output;
    EXPECT_EQ(read_file("LPT1.PRN"), report);
    fs::current_path("..");

    fs::create_directory("without-moon");
    fs::current_path("without-moon");
    prepare_precise_dir();
    const ProgramRun stopped = qxjob("SE_EPHE_PATH=" + quoted(no_moon), world_1985);
    EXPECT_EQ(stopped.status, 4) << stopped.output;
    EXPECT_NE(stopped.output.find("The Swiss Ephemeris files in " + no_moon +
                                  " cannot serve this date: SwissEph file 'semo_18.se1' not found"),
              std::string::npos)
        << stopped.output;
    EXPECT_FALSE(file_present("LPT1.PRN"));
}
