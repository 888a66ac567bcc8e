#pragma once
// The aspect table ASPECT.DAT, lines ended by CR LF. Line 1 a comment and line 2 a column
// heading, both ignored; then entries of four fields: name, angle, orb, quality. Blanks and line
// ends before a field are skipped, so an entry may run over a line end and empty lines are passed
// over; a field ends at a comma, a line end or the end of the file; blanks at the end of a field
// are dropped. A number is an optional sign and digits with at most one decimal point, no
// exponent. A trailing Ctrl-Z is no part of the text.
//
// The editor writes one entry per line: the name and its comma filled with blanks to 18
// columns, the angle right-aligned in 5 columns with one decimal, a comma, 6 blanks, the orb in
// 4 columns with one decimal, a comma, 4 blanks, the quality in 2 columns (41 characters; a
// value too wide for its columns widens them).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.h"
#include "common/table.h"
#include "formats/file_names.h"

// A table edited by hand may hold this many; the editor keeps 15.
inline constexpr int most_aspect_entries = 20;

struct AspectEntry {
    std::string name;
    float angle = 0;      // degrees; the conjunction carries 360
    float orb = 0;        // degrees; 0 exact only, -1 never mentioned
    int16_t quality = 0;  // -1 harmonious, 0 discordant, 2 either
    bool operator==(const AspectEntry&) const = default;
};

// The entries of the file in file order, 1 to count.
struct AspectFile {
    int count = 0;
    Table<AspectEntry, most_aspect_entries> entries;
    bool operator==(const AspectFile&) const = default;
};

// What is wrong with an entry, the first fault found in the order listed.
enum class EntryFault {
    none,
    cut_short,           // fewer than four fields before the end of the file
    not_a_number,        // a number field that is none, or too large for its field
    name_not_printable,  // a byte below 32 or 127 in the name
    angle_out_of_range,  // outside 0 to 360 degrees
    orb_out_of_range,    // neither -1 nor 0 to 180 degrees
    quality_out_of_range // none of -1, 0 and 2
};

// The one parse both the job interpreter and the editor read the file with.
struct AspectFileParse {
    bool has_entries = false;   // the two heading lines and more of the file after them
    AspectFile file;            // up to the number asked for; a missing or bad number reads as 0
    bool more_entries = false;  // the file holds entries beyond those read
    int faulty_entry = 0;       // the first entry read with a fault, 0 when there is none
    EntryFault fault = EntryFault::none;
    std::string faulty_field;   // the field of that fault as the file holds it (numbers only)
};

// Parses the text of the file, reading at most most_entries entries. Names are kept as read.
AspectFileParse parse_aspect_file(std::string bytes, int most_entries = most_aspect_entries);

struct AspectFileRead {
    AspectFile file;
    bool more_entries = false;  // entries beyond most_entries were left unread
};
// ASPECT.DAT of the working directory, checked: every entry read has its four fields, its
// numbers in their ranges and a printable name. Messages: "No aspect file (ASPECT.DAT)", "No
// aspect information in aspect file (ASPECT.DAT)", "Entry 5 of aspect file (ASPECT.DAT) is cut
// short" and the other entry faults.
Outcome<AspectFileRead> read_aspect_file(int most_entries = most_aspect_entries);
// Whether every entry of the parse is sound; a failure gives the message of its first entry fault,
// "Entry 5 of aspect file (ASPECT.DAT) ...".
Outcome<Done> check_aspect_entries(const AspectFileParse& parse);

// The first n characters of a name.
std::string cut_name(std::string_view name, std::size_t n = 8);

// The seven lines written when the file is missing, empty or not in the expected form.
std::vector<std::string> default_aspect_lines();
// The editor's form: two heading lines and one line per entry.
std::vector<std::string> aspect_file_lines(const AspectFile& file);
// A value rounded to one decimal, right-aligned in width columns (wider when it needs more).
std::string one_decimal(float value, int width);
// The file replaced by these lines; false on an error (the old file then stays as it was).
bool write_aspect_lines(const std::vector<std::string>& lines);
