// The long options a program reads into its own record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/long_options.h"

namespace {

// Runs one table of argument lists through read_long_options and compares the record that the
// option setters filled, the standard option reported and the error with what each row expects. A
// last check covers the list of option names.
struct Sample {
    std::string from;
    bool quick = false;
    int count = 0;
};

// The flag after each name says whether the option takes a value. A setter that returns false
// refuses its value: "--count x" gives the error "--count does not take x".
const std::vector<LongOption<Sample>> sample_options = {
    {"--from", true, [](Sample& s, const std::string& v) { s.from = v; return true; }},
    {"--quick", false, [](Sample& s, const std::string&) { s.quick = true; return true; }},
    {"--count", true, [](Sample& s, const std::string& v) { s.count = static_cast<int>(v.size()); return v != "x"; }},
};

}  // namespace

TEST(LongOptions, ValuesFlagsAndTheEndOfTheReading) {
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        // What the record holds when reading stops, so options set before an error or a standard
        // option still count: "--quick --slow=1 --help" leaves quick true, and --help is never
        // reached.
        std::string from;
        bool quick;
        StandardOption standard;
        std::optional<std::string> error;
    } cases[] = {
        {"value after", {"--from", "3/1/1985", "--quick"}, "3/1/1985", true, StandardOption::none, std::nullopt},
        {"value joined", {"--from=--quick"}, "--quick", false, StandardOption::none, std::nullopt},
        {"a value that looks like help", {"--from", "--help"}, "--help", false, StandardOption::none, std::nullopt},
        {"help ends it", {"--quick", "-h", "--bad"}, "", true, StandardOption::help, std::nullopt},
        {"version ends it", {"--version", "--from"}, "", false, StandardOption::version, std::nullopt},
        {"unknown", {"--quick", "--slow=1", "--help"}, "", true, StandardOption::none, "unknown option --slow=1"},
        {"no value left", {"--from"}, "", false, StandardOption::none, "--from needs a value"},
        {"a flag given one", {"--quick=yes"}, "", false, StandardOption::none, "--quick takes no value"},
        {"a value refused", {"--count", "x", "--quick"}, "", false, StandardOption::none, "--count does not take x"},
        {"a plain word", {"DIR"}, "", false, StandardOption::none, "unknown option DIR"},
    };
    for (const auto& c : cases) {
        // A fresh record for each row, since setters only write the fields of options they meet.
        Sample sample;
        const LongOptionsRead read = read_long_options(c.arguments, sample_options, sample);
        EXPECT_EQ(sample.from, c.from) << c.what;
        EXPECT_EQ(sample.quick, c.quick) << c.what;
        EXPECT_EQ(read.standard, c.standard) << c.what;
        EXPECT_EQ(read.error, c.error) << c.what;
    }
    // The standard names come first, then the table's own in table order.
    EXPECT_EQ(long_option_names(sample_options),
              (std::vector<std::string>{"--help", "--version", "--from", "--quick", "--count"}));
}
