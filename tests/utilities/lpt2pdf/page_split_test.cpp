/*
 * Checks how printer file bytes become pages of lines, with split_pages on whole strings and with
 * next_pages on a file read in pieces. The helper split reduces pages to plain lists of lines that
 * compare with literals, while numbered_lines and numbered_pages build matching input and
 * expectation for long pages. The test in pieces takes split as its reference, so when the table
 * of cases fails too, look there first.
 */
#ifdef QX_HAVE_LPT2PDF
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utilities/lpt2pdf/page_split.h"
#include "tests/support/work_dir.h"

namespace {

using Pages = std::vector<std::vector<std::string>>;

Pages split(const std::string& bytes, int lines_per_sheet = sheet_lines) {
    Pages pages;
    for (const PrintedPage& page : split_pages(bytes, lines_per_sheet)) pages.push_back(page.lines);
    return pages;
}

std::string numbered_lines(int from, int to) {
    std::string text;
    for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

// Each range is one page, both ends included: {{1, 63}, {64, 70}} gives a page of 63 lines and one
// of 7, with the numbering running on across the sheets.
Pages numbered_pages(std::vector<std::pair<int, int>> ranges) {
    Pages pages;
    for (auto [from, to] : ranges) {
        pages.emplace_back();
        for (int i = from; i <= to; ++i) pages.back().push_back("line " + std::to_string(i));
    }
    return pages;
}

struct SplitCase {
    const char* what;
    std::string bytes;
    Pages pages;
};

class PageSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(PageSplit, GivesThePrintedPages) {
    EXPECT_EQ(split(GetParam().bytes), GetParam().pages) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    PrinterFiles, PageSplit,
    testing::Values(
        SplitCase{"report page: lines then a form feed", "Head\r\n\r\nFoot\r\n\f", {{"Head", "", "Foot"}}},
        SplitCase{"the line end after a wheel page's form feed opens no line",
                  "Wheel\r\n\f\r\nReport\r\n\f", {{"Wheel"}, {"Report"}}},
        SplitCase{"a blank line after that line end stays", "W\r\n\f\r\n\r\nR\r\n\f", {{"W"}, {"", "R"}}},
        SplitCase{"no final form feed", "A\r\n\fB\r\nC", {{"A"}, {"B", "C"}}},
        SplitCase{"only line ends after the last form feed", "A\r\n\f\r\n\r\n\r\n", {{"A"}}},
        SplitCase{"only blanks and a Ctrl-Z after the last form feed", "A\r\n\f  \r\n\x1a", {{"A"}}},
        SplitCase{"form feed in the middle of a line", "AB\fCD\r\n\f", {{"AB"}, {"CD"}}},
        SplitCase{"two form feeds: an empty page", "A\r\n\f\fB\r\n\f", {{"A"}, {}, {"B"}}},
        SplitCase{"bytes outside printable ASCII print as blanks",
                  std::string("A\tB\x01" "C\x80" "D\x7f" "E\rF\x1a\r\n\f"), {{"A B C D E F"}}},
        SplitCase{"a bare LF ends a line too", "A\nB\r\n\f", {{"A", "B"}}},
        SplitCase{"characters of UTF-8 print as themselves", "Zo\xc3\xab \xe5\xb1\xb1\r\n\f", {{"Zo\xc3\xab \xe5\xb1\xb1"}}},
        SplitCase{"bytes of an older code page and C1 controls print as blanks",
                  "Ren\xe9" "e \xc2\x85X \xe5\xb1\r\n\f", {{"Ren e  X"}}},
        SplitCase{"trailing blanks and trailing empty lines go", "A   \r\n  \r\n\r\n\f", {{"A"}}},
        SplitCase{"nothing but line ends is no page", "\r\n\r\n", {}},
        SplitCase{"a page longer than a sheet goes on on the next", numbered_lines(1, 70) + "\f",
                  numbered_pages({{1, 63}, {64, 70}})},
        SplitCase{"a full sheet then blank lines makes no blank sheet",
                  numbered_lines(1, 63) + "\r\n\r\n\f", numbered_pages({{1, 63}})}));

TEST(PageSplit, AFileReadAFewPagesAtATimeGivesThePagesOfTheWhole) {
    // Over three megabytes of pages ending "\f\r\n", "\f\n", a bare "\f" and "\f\r" before
    // text, so the pieces read end at every kind of form feed; then text after the last one.
    TempWorkDir dir;
    // In the last ending the carriage return has no line feed behind it, so it is not a line end.
    // When a piece stops just after "\f\r", only the next byte can tell this from "\f\r\n".
    const char* endings[] = {"\f\r\n", "\f\n", "\f", "\f\rx\r\n"};
    std::string bytes;
    for (int page = 0; bytes.size() < 3'300'000; ++page) {
        // A page gets page % 70 + 1 numbered lines and a tail that runs straight into the form
        // feed. The longest have 71 lines, more than the 63 of a sheet, so pages that go on to a
        // second sheet occur as well.
        bytes += numbered_lines(page, page + page % 70) + "    tail   ";
        bytes += endings[page % 4];
    }
    bytes += "after the last form feed\r\n";
    write_file("LPT1.PRN", bytes);
    PageChunks chunks;
    ASSERT_TRUE(open_page_chunks(chunks, "LPT1.PRN"));
    Pages pieces;
    std::vector<PrintedPage> pages;
    int reads = 0;
    while (next_pages(chunks, pages)) {
        ++reads;
        for (const PrintedPage& page : pages) pieces.push_back(page.lines);
    }
    EXPECT_FALSE(chunks.failed);
    // Without several reads the comparison below would say nothing about the joins between pieces.
    EXPECT_GT(reads, 3);
    EXPECT_EQ(pieces, split(bytes));
}

TEST(PageSplit, WidestLineCountsThePrintedCharacters) {
    EXPECT_EQ(widest_line(split_pages("ab\r\n\fabcdef   \r\nabc")), 6);
    // Characters count, not bytes: this line has 5 characters in 8 bytes.
    EXPECT_EQ(widest_line(split_pages("Zo\xc3\xab \xe5\xb1\xb1\r\n")), 5);
    EXPECT_EQ(widest_line({}), 0);
}

}  // namespace
#endif
