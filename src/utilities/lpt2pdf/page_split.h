#pragma once
// Page splitting: the bytes of a printer file become printed pages of text lines, as a line
// printer would put them on paper. A form feed (byte 12) ends a page; CR LF (or a bare LF) ends
// a line; a character of UTF-8 beyond ASCII prints as itself, in one column; every other byte
// outside printable ASCII (32 to 126), a control character or a byte of no UTF-8 sequence (text
// of an older code page), prints as a blank, as it always did.
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"

// Lines on one sheet of paper: the chart wheel page has 63, a report page 60.
inline constexpr int sheet_lines = 63;
// The line width every page layout leaves room for.
inline constexpr int sheet_columns = 80;

struct PrintedPage {
    std::vector<std::string> lines;  // printable characters in UTF-8, trailing blanks removed
};

// Splits the printer file into pages. The line end written right after a form feed closes the
// form feed's own line (the wheel page ends "\f\r\n") and opens no line on the next page. Text
// after the last form feed is a last page when it shows a character (a trailing Ctrl-Z or a few
// blanks make no empty sheet). A page longer
// than lines_per_sheet continues on further pages, so no line is lost.
std::vector<PrintedPage> split_pages(std::string_view bytes, int lines_per_sheet = sheet_lines);

// Characters (columns) in the widest line of all pages.
int widest_line(const std::vector<PrintedPage>& pages);

// The pages of a printer file a few at a time, for a file too long to hold whole: each piece
// read ends just after a form feed and the line end that closes it, where splitting starts
// afresh, so the pages are those split_pages gives for the whole file.
struct PageChunks {
    FileHandle file;
    std::string unsplit;  // read, not yet split
    bool failed = false;
};
bool open_page_chunks(PageChunks& chunks, const std::string& name);
// The next pages (none when the piece held no page); false at the end of the file.
bool next_pages(PageChunks& chunks, std::vector<PrintedPage>& pages, int lines_per_sheet = sheet_lines);
