/*
 * Converts printer files to PDF, through convert_printer_file and through the built program, and
 * examines the result with the poppler tools. The page builders make lists of lines, report_bytes
 * and wheel_bytes turn them into printer file bytes, and extracted_page reads a PDF page back as
 * lines, so that both ends compare in one form. File names are relative, so the helpers and tests
 * share the current directory. The tests are skipped where pdftotext or pdfinfo is absent.
 */
#ifdef QX_HAVE_LPT2PDF
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "utilities/lpt2pdf/conversion.h"
#include "tests/support/work_dir.h"

namespace {

// A status of -1 means that the command did not exit by itself; exit codes are 0 to 255, so the
// two cannot be confused.
struct CommandOutput {
    int status = -1;
    std::string output;
};

// Runs a shell command in the working directory; its standard output and errors are kept.
CommandOutput run(const std::string& command) {
    // system() returns a wait status, which the macros below decode into the exit code. The
    // redirection applies to the last command of a pipeline, so in "a | b" the errors of a are not
    // kept.
    const int raw = std::system((command + " >command.out 2>&1").c_str());
    CommandOutput result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.output = read_file("command.out");
    // The output file must go, or the test that lists the directory would find command.out beside
    // the printer file and the PDF.
    std::filesystem::remove("command.out");
    return result;
}

bool have_command(const std::string& name) {
    return run("command -v " + name).status == 0;
}

// Printed pages as the suite writes them: report pages of 60 lines closed by a form feed, the
// chart wheel page of 62 lines and a form feed on a line of its own.
std::vector<std::string> report_page(int number) {
    std::vector<std::string> lines;
    char header[96];
    // The blanks fill the header to exactly 80 columns: 35 blanks, 20 characters of title, 17
    // blanks and 8 for "Page 001". This is the width by which the column pitch is checked later.
    std::snprintf(header, sizeof header, "%-35sTransits for Someone%17sPage %03d", "", "", number);
    lines.push_back(header);
    for (int i = 2; i <= 59; ++i) {
        if (i % 4 == 0) {
            lines.emplace_back();
            continue;
        }
        char line[96];
        // The values follow i, so that a lost or moved line shows: i = 5 gives 05:35 and "Exact",
        // i = 6 gives 06:42 and "Leaving orb".
        std::snprintf(line, sizeof line, "%9s%02d:%02d  Moon   Square  Mars    %-13s%3d Ar %02d%10s", "",
                      i % 24, (i * 7) % 60, i % 3 ? "Exact" : "Leaving orb", i, i % 60, "*");
        lines.push_back(line);
    }
    lines.push_back("Foot line  3/05/1985" + std::string(29, ' ') + "printed notice");
    return lines;
}

// A wheel of asterisks: an outer and an inner ring, 79 columns by 49 lines.
std::vector<std::string> wheel_page() {
    std::vector<std::string> lines = {"Tropical Zodiac", "", "Placidus Houses"};
    for (int y = 0; y < 49; ++y) {
        std::string row(79, ' ');
        for (int x = 0; x < 79; ++x) {
            // Distances are scaled by the half width of 39 columns and the half height of 24
            // lines, so the outer ring at r = 1 touches the edges: x = 0, y = 24 gives exactly 1.
            // At ten columns and six lines to the inch this is 7.8 by 8 inches, nearly round.
            const double r = std::hypot((x - 39) / 39.0, (y - 24) / 24.0);
            if (std::abs(r - 1) < 0.035 || std::abs(r - 0.42) < 0.05) row[x] = '*';
        }
        // The label has 13 characters and replaces columns 33 to 45, so it is centred on column 39
        // and the row keeps its width.
        if (y == 24) row.replace(33, 13, "DATA OF CHART");
        // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves
        // an empty line.
        lines.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
    }
    lines.push_back(std::string(32, ' ') + "Abbreviations");
    lines.emplace_back();
    // These eight lines bring the page to 62: three of heading, 49 of wheel, the caption, a blank
    // line and the table.
    for (int i = 0; i < 8; ++i)
        lines.push_back("SU=Sun" + std::string(28, ' ') + "NE=Neptune" + std::string(21, ' ') + "VI=Virgo");
    return lines;
}

std::string report_bytes(const std::vector<std::string>& page) {
    std::string bytes;
    for (const std::string& line : page) bytes += line + "\r\n";
    return bytes + "\f";
}

// The line end after the form feed comes before the next page's first line in the file; the
// splitter must not count it as an empty line there.
std::string wheel_bytes(const std::vector<std::string>& page) {
    std::string bytes;
    for (const std::string& line : page) bytes += line + "\r\n";
    return bytes + "\f\r\n";
}

// Brings printed bytes and pdftotext output to the same form by dropping page ends, carriage
// returns, trailing blanks and empty lines at the end. "ab  \r\n\f" gives just "ab": the piece
// holding the form feed becomes empty and is removed. Leading blanks stay, because they carry the
// columns.
std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\f' || line.back() == '\r')) line.pop_back();
        lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Gives npos when no line has text. In extracted_page an empty extraction then makes the margin
// huge, and its check fails.
std::size_t least_indent(const std::vector<std::string>& lines) {
    std::size_t least = std::string::npos;
    for (const std::string& line : lines)
        if (!line.empty()) least = std::min(least, line.find_first_not_of(' '));
    return least;
}

// The text of one PDF page. Plain layout extraction guesses the width of the blanks between
// words; at the fixed column pitch of the page every character lands in its column, measured
// from the left edge of the sheet, so the margin is taken off as the common indent. The
// extractor rounds a gap of whole columns down, so it is given a pitch a hair under the page's.
std::vector<std::string> extracted_page(const std::string& pdf, int page, const PageLayout& layout,
                                        const std::vector<std::string>& printed) {
    char pitch[32];
    std::snprintf(pitch, sizeof pitch, "%.6f", layout.column_pitch_pt * 0.999);
    const std::string n = std::to_string(page);
    const CommandOutput text = run("pdftotext -layout -fixed " + std::string(pitch) + " -f " + n +
                                   " -l " + n + " " + pdf + " page.txt");
    // An ASSERT needs a function that returns void, so a failed extraction is recorded here and
    // the caller's comparison still runs.
    EXPECT_EQ(text.status, 0) << text.output;
    std::vector<std::string> lines = text_lines(read_file("page.txt"));
    // The printed page's own indent is subtracted so that it survives: with 5 blanks extracted and
    // 2 printed, only 3 are margin. If the extracted text had the smaller indent, the unsigned
    // difference would wrap to a huge number and fail the next check.
    const std::size_t margin = least_indent(lines) - least_indent(printed);
    EXPECT_LT(margin, 12u) << "page " << page;
    for (std::string& line : lines) {
        if (!line.empty()) {
            EXPECT_LE(margin, line.find_first_not_of(' ')) << "page " << page << ": " << line;
            line.erase(0, std::min(margin, line.size()));
        }
    }
    return lines;
}

// Returns the value after "field:" at the start of a line of pdfinfo's output, without its leading
// blanks, or an empty string when the field is absent. The colon keeps a shorter name from
// matching a longer one.
std::string pdf_info(const std::string& pdf, const std::string& field) {
    const CommandOutput info = run("pdfinfo " + pdf);
    std::istringstream in(info.output);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) {
            const std::size_t value = line.find_first_not_of(' ', field.size() + 1);
            return value == std::string::npos ? "" : line.substr(value);
        }
    return "";
}

class Lpt2pdf : public testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running.
    void SetUp() override {
        if (!have_command("pdftotext") || !have_command("pdfinfo"))
            GTEST_SKIP() << "pdftotext or pdfinfo (poppler-utils) is not installed";
    }
    // Members are built before SetUp, so the directory is in place when the first run call writes
    // command.out.
    TempWorkDir work;
};

// The page size needs only to match the start of pdfinfo's value, so any text after it does no
// harm.
struct PaperCase {
    Paper paper;
    const char* page_size;  // as pdfinfo shows it
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PaperCase; without it a failure would show the raw bytes of the parameter.
void PrintTo(const PaperCase& c, std::ostream* out) {
    *out << c.paper.name;
}

// Lpt2pdf already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Lpt2pdfPaper : public Lpt2pdf, public testing::WithParamInterface<PaperCase> {};

TEST_P(Lpt2pdfPaper, ReportAndWheelPagesBecomeOnePdfPageEachWithTheSameText) {
    const Paper paper = GetParam().paper;
    // The wheel page stands before a report page, so the line end after its form feed is followed
    // by text and could shift that page by a line.
    const std::vector<std::vector<std::string>> printed = {report_page(1), report_page(2), wheel_page(),
                                                           report_page(3)};
    write_file("LPT1.PRN", report_bytes(printed[0]) + report_bytes(printed[1]) +
                               wheel_bytes(printed[2]) + report_bytes(printed[3]));

    const Outcome<Conversion> result = convert_printer_file("LPT1.PRN", "LPT1.pdf", paper);
    ASSERT_TRUE(result) << result.message;
    EXPECT_EQ(result->pages, 4);
    EXPECT_EQ(pdf_info("LPT1.pdf", "Pages"), "4");
    EXPECT_EQ(pdf_info("LPT1.pdf", "Page size").rfind(GetParam().page_size, 0), 0u)
        << pdf_info("LPT1.pdf", "Page size");
    // pdffonts prints one row for each font, so a count of 1 shows that the four pages share a
    // single font entry.
    EXPECT_EQ(run("pdffonts LPT1.pdf | grep -c DejaVuSansMono").output, "1\n");
    // Both papers are narrower than 80 printer columns of a tenth of an inch: the width sets
    // the scale, and DejaVu Sans Mono's advance (1233/2048 em) fills each column.
    EXPECT_NEAR(result->layout.column_pitch_pt, (paper.width_pt - 2 * page_margin_pt) / 80, 1e-9);
    EXPECT_NEAR(result->layout.font_size_pt * 1233.0 / 2048.0, result->layout.column_pitch_pt, 1e-6);

    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        // The wheel page goes through report_bytes as well: text_lines drops the page end, so the
        // kind of ending makes no difference here.
        const std::vector<std::string> expected = text_lines(report_bytes(printed[page - 1]));
        EXPECT_EQ(extracted_page("LPT1.pdf", page, result->layout, expected), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Papers, Lpt2pdfPaper,
                         testing::Values(PaperCase{a4_paper, "595.276 x 841.89 pts (A4)"},
                                         PaperCase{letter_paper, "612 x 792 pts (letter)"}));

// Names of today in every script: each character drawn in its column, from DejaVu Sans Mono where
// it has the glyph and from a fallback face where it has not (Droid Sans Fallback for Japanese);
// pdftotext gives every one back.
TEST_F(Lpt2pdf, EveryCharacterOfUtf8IsDrawnInItsColumn) {
    const std::vector<std::string> lines = {
        "Daily transits for Zoë Nguyễn,  3/ 1/1985 -  3/31/1985              Page   1",
        "Νίκη Παπαδοπούλου | Анна Каренина | 山田太郎 | Trần Thị Hà |",
    };
    write_file("LPT1.PRN", lines[0] + "\r\n" + lines[1] + "\r\n\f");
    const Outcome<Conversion> result = convert_printer_file("LPT1.PRN", "LPT1.pdf", a4_paper);
    ASSERT_TRUE(result) << result.message;
    EXPECT_EQ(extracted_page("LPT1.pdf", 1, result->layout, lines), lines);
    // The text comparison could pass with other faces too; the font list shows which ones were
    // really used.
    const std::string fonts = run("pdffonts LPT1.pdf").output;
    EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("DroidSansFallback"), std::string::npos) << fonts;
}

// Without a fixed pitch pdftotext estimates the blanks, so columns cannot be compared, only the
// number of lines and the words in each.
TEST_F(Lpt2pdf, PlainLayoutExtractionKeepsEveryLineAndItsWords) {
    write_file("LPT1.PRN", report_bytes(report_page(1)));
    const Outcome<Conversion> result = convert_printer_file("LPT1.PRN", "LPT1.pdf", a4_paper);
    ASSERT_TRUE(result) << result.message;
    ASSERT_EQ(run("pdftotext -layout -f 1 -l 1 LPT1.pdf page.txt").status, 0);
    const std::vector<std::string> got = text_lines(read_file("page.txt"));
    const std::vector<std::string> expected = text_lines(report_bytes(report_page(1)));
    // This must stop the test on a mismatch, because the loop below indexes both lists up to the
    // size of got.
    ASSERT_EQ(got.size(), expected.size());
    auto words = [](const std::string& line) {
        std::istringstream in(line);
        std::vector<std::string> all;
        for (std::string w; in >> w;) all.push_back(w);
        return all;
    };
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(words(got[i]), words(expected[i])) << "line " << i + 1;
}

TEST_F(Lpt2pdf, ProgramWritesLetterPagesOnRequest) {
    write_file("LPT1.PRN", wheel_bytes(wheel_page()) + report_bytes(report_page(1)));
    // With no file names the program reads LPT1.PRN and writes LPT1.pdf, as the command line cases
    // expect.
    const CommandOutput program = run(std::string(QX_LPT2PDF_PROGRAM) + " --letter");
    EXPECT_EQ(program.status, 0) << program.output;
    EXPECT_NE(program.output.find("2 pages written to LPT1.pdf"), std::string::npos) << program.output;
    EXPECT_EQ(pdf_info("LPT1.pdf", "Pages"), "2");
    EXPECT_NE(pdf_info("LPT1.pdf", "Page size").find("612 x 792"), std::string::npos);
}

// The PDF takes its folder from the printer file as well as its name, so nothing may appear in the
// current directory.
TEST_F(Lpt2pdf, ProgramNamesThePdfAfterThePrinterFile) {
    std::filesystem::create_directory("job");
    write_file("job/LPT1.PRN", report_bytes(report_page(1)));
    const CommandOutput program = run(std::string(QX_LPT2PDF_PROGRAM) + " job/LPT1.PRN");
    EXPECT_EQ(program.status, 0) << program.output;
    EXPECT_TRUE(std::filesystem::is_regular_file("job/LPT1.pdf"));
    EXPECT_FALSE(std::filesystem::exists("LPT1.pdf"));
}

struct BadInput {
    const char* what;
    const char* bytes;  // nullptr: no printer file at all
    const char* message;
};

class Lpt2pdfBadInput : public Lpt2pdf, public testing::WithParamInterface<BadInput> {};

TEST_P(Lpt2pdfBadInput, GivesAMessageStatusOneAndLeavesTheOldPdf) {
    // An empty string is not a null pointer: the "empty" case writes a file of no bytes, and only
    // "missing" writes none.
    if (GetParam().bytes) write_file("LPT1.PRN", GetParam().bytes);
    write_file("LPT1.pdf", "the previous document");
    const CommandOutput program = run(QX_LPT2PDF_PROGRAM);
    EXPECT_EQ(program.status, 1) << GetParam().what;
    EXPECT_NE(program.output.find(GetParam().message), std::string::npos) << program.output;
    EXPECT_EQ(read_file("LPT1.pdf"), "the previous document");

    // The second run starts with no PDF, to show that a failure does not create one either.
    std::filesystem::remove("LPT1.pdf");
    EXPECT_EQ(run(QX_LPT2PDF_PROGRAM).status, 1);
    EXPECT_FALSE(std::filesystem::exists("LPT1.pdf"));
}

INSTANTIATE_TEST_SUITE_P(Files, Lpt2pdfBadInput,
                         testing::Values(BadInput{"missing", nullptr, "LPT1.PRN not found"},
                                         BadInput{"empty", "", "LPT1.PRN is empty"},
                                         BadInput{"only line ends", "\r\n\r\n", "holds no printed page"}));

TEST_F(Lpt2pdf, ExistingPdfIsReplacedWholeAndNoTemporaryFileStays) {
    write_file("LPT1.PRN", report_bytes(report_page(1)) + report_bytes(report_page(2)));
    write_file("LPT1.pdf", "the previous document");
    const CommandOutput program = run(QX_LPT2PDF_PROGRAM);
    EXPECT_EQ(program.status, 0) << program.output;
    EXPECT_EQ(read_file("LPT1.pdf").rfind("%PDF-", 0), 0u);
    EXPECT_EQ(pdf_info("LPT1.pdf", "Pages"), "2");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order. After sorting, "LPT1.PRN" comes first because
    // capitals precede small letters in ASCII.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"LPT1.PRN", "LPT1.pdf"}));
}

TEST_F(Lpt2pdf, UnwritableTargetLeavesNothingBehind) {
    write_file("LPT1.PRN", report_bytes(report_page(1)));
    const Outcome<Conversion> result = convert_printer_file("LPT1.PRN", "no-such-folder/LPT1.pdf", a4_paper);
    EXPECT_FALSE(result);
    EXPECT_NE(result.message.find("cannot write the PDF file"), std::string::npos) << result.message;
    // The converter must not make the missing folder as a side effect.
    EXPECT_FALSE(std::filesystem::exists("no-such-folder"));
}

TEST_F(Lpt2pdf, LastPageWithoutFormFeedAndControlBytesAsBlanks) {
    // The literal is split after \x7f because the "b" of "blanks" would be read as another hex
    // digit. The bytes 01, tab and 7f each become one blank, and "last" is printed although
    // neither a line end nor a form feed follows.
    write_file("LPT1.PRN", report_bytes(report_page(1)) + "Tail\x01line\twith\x7f" "blanks\r\nlast");
    const Outcome<Conversion> result = convert_printer_file("LPT1.PRN", "LPT1.pdf", a4_paper);
    ASSERT_TRUE(result) << result.message;
    EXPECT_EQ(pdf_info("LPT1.pdf", "Pages"), "2");
    const std::vector<std::string> expected = {"Tail line with blanks", "last"};
    EXPECT_EQ(extracted_page("LPT1.pdf", 2, result->layout, expected), expected);
}

TEST_F(Lpt2pdf, RefusesToWriteThePdfOverThePrinterFile) {
    write_file("LPT1.PRN", report_bytes(report_page(1)));
    // The output is spelled differently from the input but is the same file, so comparing the two
    // names as text would not catch it.
    const Outcome<Conversion> result = convert_printer_file("LPT1.PRN", "./LPT1.PRN", a4_paper);
    EXPECT_FALSE(result);
    // A refusal that came after the target was opened for writing could already have destroyed the
    // input, so its bytes are compared.
    EXPECT_EQ(read_file("LPT1.PRN"), report_bytes(report_page(1)));
}

}  // namespace
#endif
