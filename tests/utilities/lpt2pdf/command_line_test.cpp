/*
 * Checks how argument lists become a printer file, a PDF file and a paper, or else an error or a
 * standard option. The table holds lists that must parse without error and the names they give;
 * the plain test holds the refused lists and the standard options. The tests pass only strings and
 * create no files.
 */
#ifdef QX_HAVE_LPT2PDF
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utilities/lpt2pdf/conversion.h"

namespace {

struct CommandLineCase {
    std::vector<std::string> arguments;
    std::string printer_file;
    std::string pdf_file;
    std::string paper;
};

class Lpt2pdfCommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(Lpt2pdfCommandLine, NamesTheFilesAndThePaper) {
    const CommandLine line = parse_command_line(GetParam().arguments);
    // The message is built only when the expectation fails, which is when error holds a value, so
    // an empty one is not dereferenced.
    EXPECT_FALSE(line.error) << *line.error;
    EXPECT_EQ(line.printer_file, GetParam().printer_file);
    EXPECT_EQ(line.pdf_file, GetParam().pdf_file);
    EXPECT_EQ(line.paper.name, GetParam().paper);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, Lpt2pdfCommandLine,
    testing::Values(CommandLineCase{{}, "LPT1.PRN", "LPT1.pdf", "A4"},
                    CommandLineCase{{"--letter"}, "LPT1.PRN", "LPT1.pdf", "US Letter"},
                    CommandLineCase{{"work/LPT1.PRN"}, "work/LPT1.PRN", "work/LPT1.pdf", "A4"},
                    CommandLineCase{{"out.prn", "--letter", "x/report.pdf"}, "out.prn", "x/report.pdf", "US Letter"},
                    CommandLineCase{{"--", "--odd name"}, "--odd name", "--odd name.pdf", "A4"}));

TEST(Lpt2pdfCommandLine, RefusesWhatItDoesNotKnow) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--legal"}, {"a", "b", "c"}, {""}}) {
        EXPECT_TRUE(parse_command_line(arguments).error) << arguments[0];
    }
    EXPECT_EQ(parse_command_line({"--help"}).standard, StandardOption::help);
    EXPECT_EQ(parse_command_line({"--letter", "--version"}).standard, StandardOption::version);
    // After "--" an argument is a file name, even when it looks like an option.
    EXPECT_EQ(parse_command_line({"--", "--help"}).standard, StandardOption::none);
}

}  // namespace
#endif
