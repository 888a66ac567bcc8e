#pragma once
// The title file TITLE.FIL: the three title lines printed at the top right of every chart
// wheel, one text line each, ended by CR LF, 0 to 24 characters as the operator typed them
// (blanks, commas and quotes included). Lines after the third are no part of the titles.
#include <cstddef>
#include <string>
#include <vector>

#include "common/outcome.h"
#include "common/table.h"
#include "formats/file_names.h"

inline constexpr int title_line_count = 3;
inline constexpr std::size_t title_width = 24;  // characters

struct TitleFile {
    Table<std::string, title_line_count> lines;
    bool operator==(const TitleFile&) const = default;
};

// The three lines, each ended by CR LF.
std::vector<std::string> title_file_lines(const TitleFile& titles);
// The file replaced by the titles; false on an error (the old file then stays as it was).
bool write_title_file(const TitleFile& titles);

// The titles, checked: a missing or empty file holds no titles, a missing line is empty and a
// longer line is cut to 24 characters; a title line with a control character (a byte below 32,
// or 127) is refused. Messages name the file: "Title file TITLE.FIL: title line 2 holds a
// control character at column 5", "Title file TITLE.FIL cannot be read".
Outcome<TitleFile> read_title_file(const std::string& name = title_file_name);
