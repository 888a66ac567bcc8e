// Sources the compiler refuses: each fault names the file, the line and what was expected, and
// the refused file is not written.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/files.h"
#include "tests/support/work_dir.h"
#include "tools/delineations/delineation_compiler.h"

namespace {

using Source = std::vector<std::string>;

// A well-formed source for a layout: title, then every heading with its lines.
Source good_source(const DelineationFileLayout& layout) {
    // The refusal cases count on this shape: a title at index 0, then for each text an empty
    // separator, its heading and its lines. With three lines to a text that is five source lines
    // apiece, so the headings of the Uranus pairs fall at indexes 2, 7, 12, 17, 22 and 27, and the
    // source has 31 lines.
    Source lines = {"# " + layout.source_name};
    for (const ExpectedText& text : layout.texts) {
        lines.push_back("");
        lines.push_back("## " + text.heading);
        for (int k = 1; k <= text.lines; ++k) {
            // The cut at 64 keeps a long heading from making an overlong line. The heading inside
            // the line makes every text different, so a record can be traced back to its text.
            lines.push_back(("Line " + std::to_string(k) + " of " + text.heading).substr(0, 64));
        }
    }
    return lines;
}

// Index (from 0) of a line of the source.
std::size_t index_of(const Source& source, const std::string& line) {
    // Gives the first match. Without one it records a test failure and returns 0, so the caller
    // carries on with the title line instead of reading past the end.
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == line) return i;
    }
    ADD_FAILURE() << "no line " << line;
    return 0;
}

// Six texts of three lines: Neptune, Pluto and N. Node in that order, each harmonious and then
// discordant. The line numbers worked out in the cases below rest on this order.
const DelineationFileLayout uranus_pairs = delineation_file_layout(8, DelineationKind::transit_transit);

TEST(GoodSource, CompilesToPaddedRecords) {
    const CompiledSource compiled = compile_delineation_source(good_source(uranus_pairs), uranus_pairs);
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(compiled.faults.empty()) << fault_text(compiled.faults.front());
    const std::string bytes = delineation_file_bytes(compiled.file);
    ASSERT_EQ(bytes.size(), 18u * 64);
    const std::string line = "Line 1 of Transiting Uranus with transiting Pluto, discordant";
    // Pluto discordant is the fourth text, so three texts of three records come before it and its
    // first line is record 9, counted from 0. The line has 61 characters and is filled up with
    // three blanks; the records carry no line ends.
    EXPECT_EQ(bytes.substr(9 * 64, 64), line + std::string(64 - line.size(), ' '));
}

TEST(GoodSource, ToleratesCrLfLinesAndExtraSeparators) {
    TempWorkDir dir;
    Source source = good_source(uranus_pairs);
    // Four empty lines now stand between the title and the first heading, where good_source puts
    // one.
    source.insert(source.begin() + 1, 3, "");
    std::filesystem::create_directory("src");
    // Adds an empty line and the Ctrl-Z character that old DOS text files end with. Neither may
    // count as text of the last heading.
    write_file("src/URTRTR.txt", crlf_text(source) + "\r\n\x1A");
    const CompileSummary summary = compile_delineations("src", "out");
    EXPECT_EQ(summary.files_written, 1);
    // The padded-out source must give the same bytes as the plain one compiled in memory.
    EXPECT_EQ(read_file("out/URTRTR.DYS"),
              delineation_file_bytes(compile_delineation_source(good_source(uranus_pairs), uranus_pairs).file));
}

// One way to spoil a good source. The spoil function edits the source in place and works out the
// expected line from the edited source, so the number stays right when lines are added or removed.
struct RefusalCase {
    const char* name;
    // Spoils the source; returns the line (from 1) the fault must name.
    std::function<int(Source&)> spoil;
    // The fault text that follows "URTRTR.txt line N: ", compared in full.
    const char* what;
};

const std::string neptune_discordant = "## Transiting Uranus with transiting Neptune, discordant";
const std::string pluto_harmonious = "## Transiting Uranus with transiting Pluto, harmonious";
const std::string pluto_discordant = "## Transiting Uranus with transiting Pluto, discordant";

const RefusalCase refusals[] = {
    {"missing text",
     [](Source& s) {
         const std::size_t at = index_of(s, pluto_harmonious);
         s.erase(s.begin() + static_cast<long>(at), s.begin() + static_cast<long>(at) + 4);
         return static_cast<int>(index_of(s, pluto_discordant)) + 1;
     },
     "missing text \"## Transiting Uranus with transiting Pluto, harmonious\" before this heading"},
    {"missing text at the end",
     [](Source& s) {
         // Five lines are the last text with its separator. 26 lines remain, and the fault names
         // the last of them because no later heading is left to point at.
         s.resize(s.size() - 5);
         return static_cast<int>(s.size());
     },
     "end of file: missing text \"## Transiting Uranus with transiting N. Node, discordant\""},
    {"wrong line count",
     [](Source& s) {
         const std::size_t at = index_of(s, neptune_discordant);
         s.erase(s.begin() + static_cast<long>(at) + 1);
         return static_cast<int>(at) + 1;
     },
     "\"## Transiting Uranus with transiting Neptune, discordant\" has 2 lines; expected 3"},
    {"line too many",
     [](Source& s) {
         const std::size_t at = index_of(s, neptune_discordant);
         s.insert(s.begin() + static_cast<long>(at) + 2, "One line too many.");
         return static_cast<int>(at) + 1;
     },
     "\"## Transiting Uranus with transiting Neptune, discordant\" has 4 lines; expected 3"},
    {"line of 65 characters",
     [](Source& s) {
         const std::size_t at = index_of(s, pluto_harmonious) + 2;
         s[at] = std::string(64, 'x') + "y";
         return static_cast<int>(at) + 1;
     },
     "line of 65 characters; at most 64 are allowed"},
    {"wrong heading",
     [](Source& s) {
         const std::size_t at = index_of(s, pluto_discordant);
         s[at] = "## Transiting Uranus with transiting Pluto, disharmonious";
         return static_cast<int>(at) + 1;
     },
     "wrong heading \"## Transiting Uranus with transiting Pluto, disharmonious\"; expected "
     "\"## Transiting Uranus with transiting Pluto, discordant\""},
    {"texts out of order",
     [](Source& s) {
         const std::size_t at = index_of(s, neptune_discordant);
         // Exchanges the headings alone; the text lines stay where they are.
         std::swap(s[at], s[index_of(s, "## Transiting Uranus with transiting Neptune, harmonious")]);
         return static_cast<int>(at) + 1 - 5;
     },
     "text out of order: expected \"## Transiting Uranus with transiting Neptune, harmonious\" here"},
    {"heading without its blank",
     [](Source& s) {
         const std::size_t at = index_of(s, pluto_harmonious);
         // Without the blank after the marks the line is not taken for a text line of the heading
         // above; the fault says what a heading must begin with.
         s[at] = "##Transiting Uranus with transiting Pluto, harmonious";
         return static_cast<int>(at) + 1;
     },
     "expected a heading beginning with \"## \""},
    {"line of blanks",
     [](Source& s) {
         const std::size_t at = index_of(s, pluto_harmonious) + 1;
         s[at] = "   ";
         return static_cast<int>(at) + 1;
     },
     "line of blanks only; a separator line must be empty and a text line cannot be blank"},
    {"character outside plain ASCII",
     [](Source& s) {
         const std::size_t at = index_of(s, pluto_harmonious) + 3;
         // The accented letter is two bytes in UTF-8, C3 and A9. The check goes byte by byte, so
         // it reports the first one, 195, in column 4 after "Caf".
         s[at] = "Caf\xC3\xA9 talk";
         return static_cast<int>(at) + 1;
     },
     "character code 195 in column 4; a text line holds plain printable ASCII only"},
    {"text before the first heading",
     [](Source& s) {
         s.insert(s.begin() + 1, "A stray line.");
         return 2;
     },
     "text line before the first heading"},
    {"no title",
     [](Source& s) {
         s.erase(s.begin());
         return 1;
     },
     "expected a title line beginning with \"# \""},
    {"text given twice",
     [](Source& s) {
         const std::size_t at = index_of(s, "## Transiting Uranus with transiting Neptune, harmonious");
         // Takes the separator, the heading and its three lines. The copy is needed because a
         // vector cannot insert a range of its own elements.
         const Source copy(s.begin() + static_cast<long>(at) - 1, s.begin() + static_cast<long>(at) + 4);
         s.insert(s.end(), copy.begin(), copy.end());
         return static_cast<int>(s.size()) - 3;
     },
     "text \"## Transiting Uranus with transiting Neptune, harmonious\" given twice (first at line 3)"},
    {"several texts missing",
     [](Source& s) {
         const std::size_t at = index_of(s, neptune_discordant);
         s.erase(s.begin() + static_cast<long>(at), s.begin() + static_cast<long>(at) + 9);
         return static_cast<int>(index_of(s, pluto_discordant)) + 1;
     },
     "missing text \"## Transiting Uranus with transiting Neptune, discordant\" before this heading "
     "(2 texts missing)"},
    {"heading on the first line",
     [](Source& s) {
         // Removes the title and the separator. A heading does not pass for a title: its second
         // character is another mark, not a blank.
         s.erase(s.begin(), s.begin() + 2);
         return 1;
     },
     "expected a title line beginning with \"# \""},
    {"text after the last",
     [](Source& s) {
         s.push_back("");
         s.push_back("## Transiting Uranus with transiting Midheaven, harmonious");
         s.push_back("An extra text.");
         return static_cast<int>(s.size()) - 1;
     },
     "unexpected text \"## Transiting Uranus with transiting Midheaven, harmonious\"; the file ends "
     "after \"## Transiting Uranus with transiting N. Node, discordant\""},
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesFileLineAndWhatWasExpectedAndWritesNothing) {
    TempWorkDir dir;
    Source source = good_source(uranus_pairs);
    const int line = GetParam().spoil(source);
    std::filesystem::create_directory("src");
    std::filesystem::create_directory("out");
    write_file("src/URTRTR.txt", crlf_text(source));
    // An earlier output stands in place, so the test can tell a file left alone from one emptied,
    // replaced or deleted.
    write_file("out/URTRTR.DYS", "old file");

    const CompileSummary summary = compile_delineations("src", "out");
    std::vector<std::string> faults;
    // The other sources of the set are absent from src and give faults too, so only those of the
    // spoiled file are gathered.
    for (const SourceFault& fault : summary.faults) {
        if (fault.file == "URTRTR.txt") faults.push_back(fault_text(fault));
    }
    ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "" : faults.back());
    EXPECT_EQ(faults[0], "URTRTR.txt line " + std::to_string(line) + ": " + GetParam().what);
    EXPECT_EQ(summary.files_written, 0);
    EXPECT_EQ(read_file("out/URTRTR.DYS"), "old file");
    // The old file is the sole entry in out, so the refused run left no partial or temporary file
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("out"), std::filesystem::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(BadSources, Refusal, ::testing::ValuesIn(refusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& case_info) {
                             std::string name;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "line of 65 characters" becomes "line_of_65_characters".
                             // Two cases must not end up with the same name.
                             for (char c : std::string(case_info.param.name)) name += std::isalnum(c) ? c : '_';
                             return name;
                         });

// A missing source is a fault of its own; the sources that are there are still compiled.
TEST(MissingSource, IsNamedAndTheOthersAreWritten) {
    TempWorkDir dir;
    std::filesystem::create_directory("src");
    const DelineationFileLayout pluto_pairs = delineation_file_layout(10, DelineationKind::transit_transit);
    write_file("src/PLTRTR.txt", crlf_text(good_source(pluto_pairs)));

    const CompileSummary summary = compile_delineations("src", "out");
    EXPECT_EQ(summary.files_written, 1);
    // The Pluto pairs hold two texts, with N. Node harmonious and discordant, of three lines each.
    EXPECT_EQ(summary.records_written, 6);
    // One fault for each of the other sources: 32 files in the set less the one supplied.
    ASSERT_EQ(summary.faults.size(), 31u);
    EXPECT_EQ(fault_text(summary.faults.front()), "SUTRNA.txt: source file missing (src/SUTRNA.txt)");
    EXPECT_EQ(std::filesystem::file_size("out/PLTRTR.DYS"), 6u * 64);
}

TEST(MakeDelineations, RefusesWithStatusOneAndNamesThePlace) {
    TempWorkDir dir;
    std::filesystem::create_directory("src");
    const DelineationFileLayout pluto_pairs = delineation_file_layout(10, DelineationKind::transit_transit);
    Source source = good_source(pluto_pairs);
    source.pop_back();
    write_file("src/PLTRTR.txt", crlf_text(source));
    const std::string command = binary_path("bin/make_delineations") + " src out > said.txt 2> faults.txt";
    const int status = std::system(command.c_str());
    // On POSIX std::system returns a wait status, not the exit code, so it must be taken apart
    // with these macros.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string faults = read_file("faults.txt");
    EXPECT_NE(faults.find("PLTRTR.txt line 8: \"## Transiting Pluto with transiting N. Node, discordant\" "
                          "has 2 lines; expected 3\n"),
              std::string::npos)
        << faults;
    EXPECT_NE(faults.find("NOHOUSE.txt: source file missing"), std::string::npos);
    // The summary goes to standard output and the faults to standard error, which is why the
    // command sends them to separate files. The count is given even when nothing was written.
    EXPECT_EQ(read_file("said.txt"), "0 of 32 delineation files written to out (0 records)\n");
    EXPECT_FALSE(std::filesystem::exists("out/PLTRTR.DYS"));
}

}  // namespace
