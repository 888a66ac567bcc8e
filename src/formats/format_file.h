#pragma once
// Format files (NAME.FMT, or a job's own temporary "F$O$R$M$.N"): the pairs a report delineates,
// lines ended by CR LF. Line 1 the transit-natal question, line 2 the heading of the 13 natal
// points ("    SU MO ... MC "), lines 3 to 13 the rows of transiting bodies 1 to 11 ("SU: -1, 0,...");
// line 14 the transit-transit question, line 15 the heading of 10 bodies, lines 16 to 25 the rows
// of bodies 2 to 11, each with the bodies before it. The flag of column c stands at characters
// 3c + 2 and 3c + 3 of its row: "-1" selects the pair, " 0" does not.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/outcome.h"
#include "common/state_block.h"
#include "common/table.h"

// Row = transiting body 1 to 11, column = natal point 1 to 13.
using TransitNatalTable = Table<Table<Flag, 13>, 11>;
// Row A = 2 to 11, column B = 1 to A - 1: the pair of transiting bodies A and B.
using TransitTransitTable = Table<Table<Flag, 10>, 11>;

// Pair selections of the format file; a pair is searched only when its value is exactly -1.
struct PairSelections {
    TransitNatalTable transit_natal;      // T(i, j): transiting i, natal point j
    TransitTransitTable transit_transit;  // S(i, k): i = 2 to 11, k = 1 to i - 1
};

// "-1" or " 0", two characters.
std::string flag_pair(Flag flag);
// The heading and row lines of the file, which job entry's check shows too.
std::string abbreviation_heading(int count);
std::string transit_natal_row(const TransitNatalTable& table, int body);
std::string transit_transit_row(const TransitTransitTable& table, int body);

std::vector<std::string> format_file_lines(const TransitNatalTable& transit_natal,
                                           const TransitTransitTable& transit_transit);
bool write_format_file(const std::string& file_name, const TransitNatalTable& transit_natal,
                       const TransitTransitTable& transit_transit);

// The flag of column c (1-based) of a selection line, from characters 3c + 2 and 3c + 3.
int16_t selection_flag(const std::string& line, int column);

// A format file is never longer than this (its 25 lines come to under 900 bytes; blanks at the
// ends of lines are allowed).
inline constexpr std::size_t format_file_max_bytes = 4096;
// Whether a text is that of a format file (a failure says what is wrong with it): 25 lines, the
// two questions and headings as the writer puts them, each row its flags, each "-1" or " 0", at
// the characters the reader takes them from (what stands before and between them is not read);
// blanks after a line's end are allowed.
Outcome<Done> check_format_text(const std::string& text);
// The selections of a format file of the working directory; the transit-transit part only when
// asked for. A file that cannot be read, is empty or is no format file gives its message.
Outcome<PairSelections> read_format_file(const std::string& file_name, bool with_transit_transit);
// The bytes of a format file named by a path, to be copied into the working directory: read only
// when it is a regular file no longer than a format file, and checked as the reader checks it.
Outcome<std::string> format_file_at(const std::string& path);
