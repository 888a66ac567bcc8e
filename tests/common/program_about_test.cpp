// The --help and --version answers every program shares.
#include <gtest/gtest.h>

#include <regex>

#include "common/program_about.h"

namespace {

// The fields are, in order, name, arguments, description, option lines and exit status lines. The
// last three carry their own line ends, since the help shows them as they stand.
const ProgramAbout sample = {"QXSAMPLE", "[DIR]", "Does one thing.\n", "  --fast   quickly\n",
                             "  0  done\n  1  failed\n"};

}  // namespace

TEST(ProgramAbout, HelpShowsUsageOptionsAndEveryExitStatusWithin80Columns) {
    const std::string help = help_text(sample);
    // rfind with position 0 looks at the start of the text alone, so this is a prefix test.
    EXPECT_EQ(help.rfind("Usage: QXSAMPLE [--help | --version] [DIR]\n\nDoes one thing.\n", 0), 0u) << help;
    // The program's own options come before the shared --help and --version, and status 2 is added
    // by help_text, not by the sample.
    for (const char* part : {"\n  --fast   quickly\n  --help ", "\n  --version ", "\nExit status:\n  0  done\n  1  failed\n  2  ",
                             "man QXSAMPLE\n"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    std::size_t start = 0;
    // Measures each line without its newline; 79 characters is the longest allowed.
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 79u);
}

TEST(ProgramAbout, VersionNamesTheProgramTheSuiteVersionAndTheRevision) {
    EXPECT_TRUE(std::regex_match(std::string(suite_version()), std::regex("[0-9]+\\.[0-9]+\\.[0-9]+")));
    const std::string version = version_text(sample);
    const std::string first = version.substr(0, version.find('\n'));
    std::string expected = std::string("QXSAMPLE (ORBWRIGHT Skyledger) ") + suite_version();
    // The revision may be empty, and then the first line ends right after the version number.
    if (*suite_revision() != '\0') expected += std::string(", revision ") + suite_revision();
    EXPECT_EQ(first, expected);
    EXPECT_NE(version.find("AGPL-3.0-or-later"), std::string::npos);
}

TEST(ProgramAbout, CommandLineOfAProgramWithoutArguments) {
    struct Case {
        std::vector<const char*> argv;
        // An empty status means the command line asked for nothing special and the program goes on
        // to its work.
        std::optional<int> status;
        const char* shown;  // start of standard output, or of standard error when refused
    };
    const std::vector<Case> cases = {
        {{"QXSAMPLE"}, std::nullopt, ""},
        {{"QXSAMPLE", "--help"}, 0, "Usage: QXSAMPLE"},
        {{"QXSAMPLE", "-h"}, 0, "Usage: QXSAMPLE"},
        {{"QXSAMPLE", "--version"}, 0, "QXSAMPLE (ORBWRIGHT Skyledger) "},
        {{"QXSAMPLE", "--verbose"}, 2, "QXSAMPLE: unknown argument '--verbose'\nUsage: "},
        {{"QXSAMPLE", "work"}, 2, "QXSAMPLE: unknown argument 'work'\n"},
        {{"QXSAMPLE", "--help", "x"}, 2, "QXSAMPLE: unexpected argument 'x'\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // The argv arrays have no closing null pointer, so the count passed here is what bounds
        // them.
        const std::optional<int> status =
            answer_command_line(sample, static_cast<int>(c.argv.size()), c.argv.data());
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.argv.back();
        // An empty status does not equal 2, so that case looks at standard output.
        const std::string& shown = status == 2 ? err : out;
        EXPECT_EQ(shown.rfind(c.shown, 0), 0u) << c.argv.back() << ": " << shown;
        // An empty expected text is a prefix of anything, so silence on both streams needs its own
        // check.
        if (!status) {
            EXPECT_EQ(out + err, "");
        }
        // A refusal must leave standard output empty, so that a pipe reading it gets no error
        // text.
        if (status == 2) {
            EXPECT_EQ(out, "");
        }
    }
    // An option has to match as a whole word; beginning with --help is not enough.
    EXPECT_EQ(standard_option("--helpful"), StandardOption::none);
}

TEST(ProgramAbout, RefusedCommandLineStatusStandsInNumericOrder) {
    // Status 2 is missing from this list and must be put between 0 and 3. The entry for 3 runs
    // over two lines, and its second line must stay attached to it.
    const ProgramAbout more = {"QXMORE", "", "Does more.\n", "",
                               "  0  done\n  3  bad input, told in a message\n     of two lines\n  4  failed\n"};
    const std::string help = help_text(more);
    EXPECT_NE(help.find("Exit status:\n  0  done\n  2  the command line was not understood (nothing was "
                        "done)\n  3  bad input, told in a message\n     of two lines\n  4  failed\n"),
              std::string::npos)
        << help;
}
