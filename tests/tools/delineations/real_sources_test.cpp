// Compiling the shipped delineation sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "common/files.h"
#include "tests/support/work_dir.h"
#include "tools/delineations/delineation_compiler.h"

namespace {

// Records have a fixed length and no separators counted apart, so record n starts at byte (n - 1)
// * 64.
constexpr std::size_t record_length = 64;

std::string record_text(const std::string& file, int first, int count) {
    // Records 13 to 16 are the 256 bytes from offset 768. A file that ends early gives a shorter
    // string, so callers compare sizes; a start beyond the end makes substr throw.
    return read_file(file).substr(static_cast<std::size_t>(first - 1) * record_length,
                                  static_cast<std::size_t>(count) * record_length);
}

// The lines under a heading of a source, read straight from the source and padded to records.
std::string source_text_as_records(const std::string& source, const std::string& heading) {
    // This path does not go through the compiler, so the result can serve as an independent
    // expectation for its output.
    const std::vector<std::string> lines = *read_text_lines(source_path("data/delineations/" + source));
    std::string records;
    bool inside = false;
    for (const std::string& line : lines) {
        if (line.rfind("## ", 0) == 0) {
            if (inside) break;
            // The whole line must match, so a heading that merely begins with the same words is
            // passed over. If none matches, the result stays empty.
            inside = line == "## " + heading;
        } else if (inside && !line.empty()) {
            // Blank source lines take no record. A line of 60 characters gets 4 spaces; lines must
            // not exceed 64, as the subtraction is unsigned.
            records += line + std::string(record_length - line.size(), ' ');
        }
    }
    return records;
}

// GoogleTest builds a new fixture for each test, so each one compiles the sources afresh into its
// own directory.
class RealSources : public ::testing::Test {
protected:
    // Constructed before SetUp runs, so the relative name "out" falls inside the temporary
    // directory.
    TempWorkDir dir;
    CompileSummary summary;

    void SetUp() override {
        summary = compile_delineations(source_path("data/delineations"), "out");
        // Each fault is reported with its text, but the failure is not fatal and the test body
        // still runs.
        for (const SourceFault& fault : summary.faults) ADD_FAILURE() << fault_text(fault);
    }
};

TEST_F(RealSources, GiveThirtyTwoFilesOfExactlyTheirRecords) {
    EXPECT_EQ(summary.files_written, 32);
    EXPECT_EQ(summary.records_written, 2040);
    long total = 0;
    for (const DelineationFileLayout& layout : delineation_file_layouts()) {
        const std::string name = "out/" + layout.file_name;
        // Checked first because file_size throws for a file that does not exist.
        ASSERT_TRUE(std::filesystem::exists(name)) << name;
        const auto bytes = std::filesystem::file_size(name);
        EXPECT_EQ(bytes, static_cast<std::uintmax_t>(layout.record_count) * record_length) << name;
        total += static_cast<long>(bytes / record_length);
    }
    // Adds up the sizes found on disk, as a check apart from the count the compiler reports in its
    // summary.
    EXPECT_EQ(total, 2040);
    // Nothing but the 32 files is left in the directory (no temporary files).
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("out"), std::filesystem::directory_iterator()), 32);
}

// Every record is one printable line; every text is its own.
TEST_F(RealSources, EveryTextIsNonEmptyAndUnique) {
    // The key is the full padded text, so repeats are found across files as well as within one.
    std::map<std::string, std::string> seen;   // text records -> where they first stood
    std::size_t texts = 0;
    for (const DelineationFileLayout& layout : delineation_file_layouts()) {
        const std::string name = "out/" + layout.file_name;
        for (const ExpectedText& text : layout.texts) {
            const std::string records = record_text(name, text.first_record, text.lines);
            // The full size guarantees that each substr below yields a complete record.
            ASSERT_EQ(records.size(), static_cast<std::size_t>(text.lines) * record_length) << name;
            for (int k = 0; k < text.lines; ++k) {
                const std::string record = records.substr(static_cast<std::size_t>(k) * record_length, record_length);
                EXPECT_NE(record.find_first_not_of(' '), std::string::npos)
                    << name << " record " << text.first_record + k << " is blank";
                for (char c : record) ASSERT_TRUE(c >= 32 && c <= 126) << name;
            }
            ++texts;
            const std::string place = layout.file_name + " " + text.heading;
            // emplace leaves an existing entry alone, so on a repeat where still names the first
            // place that had the text.
            const auto [where, fresh] = seen.emplace(records, place);
            EXPECT_TRUE(fresh) << place << " repeats " << where->second;
        }
    }
    EXPECT_EQ(texts, 528u);   // 286 TRNA, 132 HOUSE and 110 TRTR texts
    EXPECT_EQ(seen.size(), texts);
}

TEST_F(RealSources, RecordsHoldTheTextsTheirHeadingsName) {
    struct Case {
        const char* file;
        int first;
        int last;
        const char* heading;
    };
    // Both first and last belong to the text: 13 to 16 is four records, which is why the count is
    // last - first + 1.
    const Case cases[] = {
        {"MATRNA", 13, 16, "Transiting Mars to natal Moon, discordant"},
        {"PLHOUSE", 37, 42, "Transiting Pluto in the Seventh House"},
        {"URTRTR", 10, 12, "Transiting Uranus with transiting Pluto, discordant"},
        {"SUTRNA", 1, 4, "Transiting Sun to natal Sun, harmonious"},
        {"MOTRTR", 25, 28, "Transiting Moon with transiting Saturn, harmonious"},
        {"METRTR", 1, 4, "Transiting Mercury with transiting Venus, harmonious"},
        {"PLTRTR", 4, 6, "Transiting Pluto with transiting N. Node, discordant"},
    };
    for (const Case& c : cases) {
        const std::string expected = source_text_as_records(std::string(c.file) + ".txt", c.heading);
        // Catches a heading absent from the source, which gives an empty string, and a text with a
        // different number of lines than its records.
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(c.last - c.first + 1) * record_length) << c.heading;
        EXPECT_EQ(record_text("out/" + std::string(c.file) + ".DYS", c.first, c.last - c.first + 1), expected)
            << c.heading;
    }
}

// What the report reads: every compiled file passes the reader's check whole.
TEST(RealSourcesRead, EveryCompiledFilePassesTheReadersCheck) {
    TempWorkDir dir;
    // Compiled into the working directory itself, since the reader is given only a body and a kind
    // and no directory.
    ASSERT_EQ(compile_delineations(source_path("data/delineations"), ".").files_written, 32);
    EXPECT_TRUE(check_delineation_files(true, true, true));
    for (const DelineationFileLayout& layout : delineation_file_layouts()) {
        const Outcome<DelineationFile> read = read_delineation_file(layout.body, layout.kind);
        // The message is shown and the test ends before read is dereferenced without a value.
        ASSERT_TRUE(read) << read.message;
        EXPECT_EQ(read->records.size(), static_cast<std::size_t>(layout.record_count)) << layout.file_name;
        // Turning the parsed file back into bytes must reproduce it exactly, padding included.
        // Comparing inside EXPECT_TRUE keeps whole files out of the failure message.
        EXPECT_TRUE(delineation_file_bytes(*read) == read_file(layout.file_name)) << layout.file_name;
    }
}

TEST(MakeDelineations, CompilesTheSourcesAndSaysHowMany) {
    TempWorkDir dir;
    // Runs the built program through the shell, with its two output streams in separate files so
    // that the message and the silence on errors can be checked apart.
    const std::string command = binary_path("bin/make_delineations") + " " +
                                source_path("data/delineations") + " out > said.txt 2> faults.txt";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(read_file("said.txt"), "32 of 32 delineation files written to out (2040 records)\n");
    EXPECT_EQ(read_file("faults.txt"), "");
    // 104 records of 64 bytes, 6656 in all.
    EXPECT_EQ(std::filesystem::file_size("out/SUTRNA.DYS"), 104u * record_length);
}

TEST(MakeDelineations, WithoutBothDirectoriesShowsItsUsage) {
    TempWorkDir dir;
    const std::string command = binary_path("bin/make_delineations") + " only-one 2> usage.txt";
    // One argument instead of two must give a nonzero status, and the usage must arrive on the
    // error stream, the only one redirected here.
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_EQ(read_file("usage.txt"), "usage: make_delineations <sources dir> <output dir>\n");
}

}  // namespace
