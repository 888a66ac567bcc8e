/*
 * Builds, writes, checks and reads back the text that says which pairs of points a report
 * delineates. On the way out, the heading and row builders feed format_file_lines, and
 * write_format_file puts the joined lines on disk. On the way in, checked_format_file loads the
 * bytes, check_format_text compares them with the writer's layout, and only then does
 * selections_of pick the flags out by column. The row builders, selection_flag and is_flag_row all
 * rely on the same character positions, so a change to one must be made in the others.
 */
#include "formats/format_file.h"

#include <cmath>
#include <string_view>

#include "common/chart_points.h"
#include "common/files.h"
#include "common/regular_file.h"
#include "common/number_form.h"
#include "common/record_text.h"

// Any nonzero flag is written as -1, so a 1 in a table comes back as -1. Both forms are two
// characters wide, which keeps the later columns of a row in place.
std::string flag_pair(Flag flag) { return flag != 0 ? "-1" : " 0"; }

// The four blanks take the room of a row's code, colon and blank, so that each code stands above
// its column of flags.
std::string abbreviation_heading(int count) {
    std::string line = "    ";
    for (int body = 1; body <= count; ++body) line += std::string(point_code(body)) + " ";
    return line;
}

std::string transit_natal_row(const TransitNatalTable& table, int body) {
    std::string line = std::string(point_code(body)) + ": ";
    for (int point = 1; point <= natal_point_count; ++point) {
        // The comma goes before each flag but the first, so a row ends on its last flag. With 13
        // flags that makes 4 + 13 * 2 + 12 = 42 characters, the length is_flag_row asks for.
        if (point > 1) line += ",";
        line += flag_pair(table[body][point]);
    }
    return line;
}

std::string transit_transit_row(const TransitTransitTable& table, int body) {
    std::string line = std::string(point_code(body)) + ": ";
    // Stopping short of the body itself puts each pair in the table once, in the row of the higher
    // number. Body 2 gets one flag and body 11 ten; body 1 would get none, so its row is not
    // written.
    for (int other = 1; other < body; ++other) {
        if (other > 1) line += ",";
        line += flag_pair(table[body][other]);
    }
    return line;
}

std::vector<std::string> format_file_lines(const TransitNatalTable& transit_natal,
                                           const TransitTransitTable& transit_transit) {
    std::vector<std::string> lines;
    lines.push_back("Which transit-natal pairs to delineate?  (transit down, natal across)");
    lines.push_back(abbreviation_heading(natal_point_count));
    for (int body = 1; body <= transiting_body_count; ++body)
        lines.push_back(transit_natal_row(transit_natal, body));
    lines.push_back("Which transit-transit pairs to delineate?");
    // Ten columns are enough, because the longest row, that of body 11, ends with body 10.
    lines.push_back(abbreviation_heading(10));
    for (int body = 2; body <= transiting_body_count; ++body)
        lines.push_back(transit_transit_row(transit_transit, body));
    return lines;
}

bool write_format_file(const std::string& file_name, const TransitNatalTable& transit_natal,
                       const TransitTransitTable& transit_transit) {
    return replace_file(file_name, crlf_text(format_file_lines(transit_natal, transit_transit)));
}

int16_t selection_flag(const std::string& line, int column) {
    // Character 3c + 2 counts from 1, and the - 1 turns it into a string index: column 1 starts at
    // index 4, column 13 at index 40.
    const std::size_t start = static_cast<std::size_t>(3 * column + 2 - 1);
    // A line too short for the column counts as not selected. Without this test substr would throw
    // for a start beyond the end.
    if (start >= line.size()) return 0;
    // The two forms the writer produces, read without the general number reader.
    const std::string_view field = std::string_view(line).substr(start, 2);
    if (field == "-1") return -1;
    if (field == " 0") return 0;
    // Other contents are rounded half up: " 1" gives 1, which is not -1 and so selects nothing.
    // Lines that passed check_format_text do not get this far.
    const double value = leading_number(field);
    // Two characters hold at most "99" or "-9", so the value fits the field.
    return static_cast<int16_t>(std::floor(value + 0.5));
}

namespace {

// 2 + 11 lines for the transit-natal part and 2 + 10 for the transit-transit part. The failure
// text in check_format_text spells the 25 out, so the two must change together.
constexpr std::size_t format_file_lines_count = 25;

// A line of nothing but blanks and tabs becomes empty.
std::string without_trailing_blanks(const std::string& line) {
    const std::size_t end = line.find_last_not_of(" \t");
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

// A row of count flags as the reader takes it: each flag "-1" or " 0" at characters 3c + 2 and
// 3c + 3, nothing after the last one, and no control character. What stands before and between
// the flags (the writer's abbreviation, ": " and commas) is not read.
bool is_flag_row(const std::string& line, int count) {
    // 42 characters for 13 flags, 6 for one. Because the length is settled first, the substr calls
    // below cannot run past the end: the last flag ends exactly at 3 * count + 3.
    if (line.size() != static_cast<std::size_t>(3 * count + 3)) return false;
    if (has_control_character(line)) return false;
    for (int column = 1; column <= count; ++column) {
        const std::string_view flag = std::string_view(line).substr(static_cast<std::size_t>(3 * column + 1), 2);
        if (flag != "-1" && flag != " 0") return false;
    }
    return true;
}

// line_number counts from 1, as an editor shows it, while the callers index their lines from 0.
std::string row_fault(int line_number, int body, int count) {
    return "line " + std::to_string(line_number) + " is not the row of " + std::string(point_code(body)) + " (" +
           std::to_string(count) + (count == 1 ? " flag" : " flags") +
           ", each \"-1\" or \" 0\", from its 5th character on, one every 3 characters)";
}

// The lines must have passed check_format_text, since the indexes are not tested here. Without
// with_transit_transit that table keeps its initial values, and no transit-transit pair is
// selected.
PairSelections selections_of(const std::vector<std::string>& lines, bool with_transit_transit) {
    PairSelections selections{};
    // The question and the heading take indexes 0 and 1, so body 1 is at index 2 and body 11 at
    // 12.
    for (int i = 1; i <= transiting_body_count; ++i)
        for (int j = 1; j <= natal_point_count; ++j)
            selections.transit_natal[i][j] = selection_flag(lines[static_cast<std::size_t>(i + 1)], j);
    // These rows begin with body 2 at index 15 and end with body 11 at index 24, the last line.
    if (with_transit_transit)
        for (int i = 2; i <= transiting_body_count; ++i)
            for (int k = 1; k <= i - 1; ++k)
                selections.transit_transit[i][k] = selection_flag(lines[static_cast<std::size_t>(i + 13)], k);
    return selections;
}

}  // namespace

Outcome<Done> check_format_text(const std::string& text) {
    const std::vector<std::string> lines = text_lines(text);
    // The count comes first because everything below indexes the lines directly, up to index 24.
    if (lines.size() != format_file_lines_count)
        return failure("it has " + std::to_string(lines.size()) + (lines.size() == 1 ? " line" : " lines") +
                       ", not the 25 of a format file");
    // Only the questions and headings of this text are compared, and they do not depend on the
    // flags, so blank tables serve.
    const std::vector<std::string> written = format_file_lines(TransitNatalTable{}, TransitTransitTable{});
    const struct {
        std::size_t index;
        const char* what;
    } headings[] = {{0, "the transit-natal question"},
                    {1, "the heading of the 13 natal points"},
                    {13, "the transit-transit question"},
                    {14, "the heading of the 10 transiting bodies"}};
    // Blanks are cut from both sides, because the writer's own headings end in one; a file whose
    // line ends were stripped by an editor still matches.
    for (const auto& heading : headings)
        if (without_trailing_blanks(lines[heading.index]) != without_trailing_blanks(written[heading.index]))
            return failure("line " + std::to_string(heading.index + 1) + " is not " + heading.what);
    for (int body = 1; body <= transiting_body_count; ++body)
        if (!is_flag_row(without_trailing_blanks(lines[static_cast<std::size_t>(body + 1)]), natal_point_count))
            return failure(row_fault(body + 2, body, natal_point_count));
    for (int body = 2; body <= transiting_body_count; ++body)
        if (!is_flag_row(without_trailing_blanks(lines[static_cast<std::size_t>(body + 13)]), body - 1))
            return failure(row_fault(body + 14, body, body - 1));
    return done();
}

namespace {

// The bytes of a format file checked; messages begin with about.
Outcome<std::string> checked_format_file(const std::string& path, const std::string& about) {
    const RegularFileRead read = read_regular_file(path, format_file_max_bytes);
    switch (read.status) {
        case RegularFileStatus::read: break;
        case RegularFileStatus::not_regular: return failure(about + " is not a regular file");
        case RegularFileStatus::too_long:
            return failure(about + " is longer than a format file (" + std::to_string(format_file_max_bytes) +
                           " bytes at most)");
        default: return failure(about + " cannot be read");
    }
    // Tested apart so that an empty file gets its own message, not one about its number of lines.
    if (read.bytes.empty()) return failure(about + " is empty");
    if (const Outcome<Done> sound = check_format_text(read.bytes); !sound)
        return failure(about + " is not a format file: " + sound.message);
    return read.bytes;
}

}  // namespace

Outcome<PairSelections> read_format_file(const std::string& file_name, bool with_transit_transit) {
    const Outcome<std::string> bytes = checked_format_file(file_name, "Format file " + file_name);
    if (!bytes) return failure(bytes.message + "; job stopped.");
    // The selections come from the very bytes that were checked; the file is not opened a second
    // time, so a change on disk in between cannot slip in unchecked.
    return selections_of(text_lines(*bytes), with_transit_transit);
}

Outcome<std::string> format_file_at(const std::string& path) {
    return checked_format_file(path, "Format file " + path);
}
