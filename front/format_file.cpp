/*
 * Turns the two tables of pair selections into the lines of a format file, writes them, and reads
 * back from such a file whether it selects a transit-transit pair. For a job, the dialogs change
 * the session's tables, the check has them confirmed, and only then is the file replaced. The
 * reader finds its flags by line and character position alone, so a change to the line layout has
 * to be made in the builder and the reader together.
 */
#include "front/format_file.h"

#include <cmath>

#include "common/files.h"
#include "common/number_form.h"
#include "front/front_tables.h"
#include "front/pair_selections.h"

std::vector<std::string> format_file_lines(const TransitNatalTable& transit_natal,
                                           const TransitTransitTable& transit_transit) {
    std::vector<std::string> lines;
    lines.push_back("Which transit-natal pairs to delineate?  (transit down, natal across)");
    lines.push_back(abbreviation_heading(natal_point_count));
    for (int body = 1; body <= transiting_body_count; ++body)
        lines.push_back(transit_natal_row(transit_natal, body));
    lines.push_back("Which transit-transit pairs to delineate?");
    // Ten columns are enough because a pair is looked up only in columns below its row number, so
    // row 11 ends at column 10.
    lines.push_back(abbreviation_heading(10));
    for (int body = 2; body <= transiting_body_count; ++body)
        lines.push_back(transit_transit_row(transit_transit, body));
    return lines;
}

bool write_format_file(const std::string& file_name, const TransitNatalTable& transit_natal,
                       const TransitTransitTable& transit_transit) {
    return replace_file(file_name, crlf_text(format_file_lines(transit_natal, transit_transit)));
}

// No value means the lines could not be read; a file that is too short, or holds no -1 in the
// table, gives false.
std::optional<bool> selects_transit_transit_pair(const std::string& file_name) {
    const std::optional<std::vector<std::string>> lines = read_text_lines(file_name);
    if (!lines) return std::nullopt;
    // Rows 2 to 11 of the table are lines 16 to 25; the flag of column c is the two characters
    // from character 3c + 2 of its line.
    for (int row = 2; row <= transiting_body_count; ++row) {
        const std::size_t line = static_cast<std::size_t>(13 + row);
        if (line >= lines->size()) break;
        const std::string& text = (*lines)[line];
        for (int column = 1; column < row; ++column) {
            // Column 1 starts at index 4, just after "SU: ", and column 2 at index 7, after the
            // comma.
            const std::size_t start = static_cast<std::size_t>(3 * column + 1);
            if (start >= text.size()) break;
            // Adding 0.5 before the floor rounds to the nearest whole number: "-1" gives
            // floor(-0.5) = -1, " 0" gives 0.
            if (std::floor(leading_number(text.substr(start, 2)) + 0.5) == -1.0) return true;
        }
    }
    return false;
}

namespace {

void show_note(Console& console) {
    show_line(console);
    show_line(console, "NOTE:  You may be prompted for information that does not apply to the");
    show_line(console, "       current job (e.g., transit-natal choices when you have deselected");
    show_line(console, "       comparison with a natal chart).  This is done so that you may use");
    show_line(console, "       a single format file for several different applications.  Answer the");
    show_line(console, "       superfluous prompts in the way you think will be most useful in the");
    show_line(console, "       future.");
    show_line(console);
}

}  // namespace

Outcome<Done> format_entry(Console& console, FrontSession& session, const FileChoice& file) {
    clear_screen(console);
    if (!file.temporary) show_note(console);
    // A skipped dialog leaves its table as the session last held it, and both tables are still
    // checked and written.
    if (session.job.compare_with_chart != 0)
        transit_natal_selection_dialog(console, session.transit_natal);
    if (session.job.transit_transit != 0)
        transit_transit_selection_dialog(console, session.transit_transit);
    selection_check(console, session.transit_natal, session.transit_transit);
    if (!write_format_file(file.name, session.transit_natal, session.transit_transit))
        return failure("cannot write the format file " + file.name);
    return done();
}
