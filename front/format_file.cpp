#include "front/format_file.h"

#include <stdexcept>

#include "common/files.h"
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
    lines.push_back(abbreviation_heading(10));
    for (int body = 2; body <= transiting_body_count; ++body)
        lines.push_back(transit_transit_row(transit_transit, body));
    return lines;
}

bool write_format_file(const std::string& file_name, const TransitNatalTable& transit_natal,
                       const TransitTransitTable& transit_transit) {
    return replace_file(file_name, crlf_text(format_file_lines(transit_natal, transit_transit)));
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

void format_entry(Console& console, FrontSession& session, const FileChoice& file) {
    clear_screen(console);
    if (!file.temporary) show_note(console);
    if (session.job.compare_with_chart != 0)
        transit_natal_selection_dialog(console, session.transit_natal);
    if (session.job.transit_transit != 0)
        transit_transit_selection_dialog(console, session.transit_transit);
    selection_check(console, session.transit_natal, session.transit_transit);
    if (!write_format_file(file.name, session.transit_natal, session.transit_transit))
        throw std::runtime_error("cannot write the format file " + file.name);
}
